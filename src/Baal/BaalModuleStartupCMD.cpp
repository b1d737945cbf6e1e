/*
 * Wires up the Baal module at start: its mediators and proxy go on the module's own facade, while
 * the commands for the server's replies, pushes and timeouts go on the core facade under their
 * network names.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Baal/Controller/BaalCommands.h"
#include "Baal/Model/BaalProxy.h"
#include "Baal/View/BaalMediators.h"
#include "Fight/Controller/FightCommands.h"
#include "Main/Controller/NoAnswerCMD.h"
#include "Main/NetNotifications.h"

using Net = NetNotifications;

void BaalModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& baal = mvc::facade(ModuleNames::BAAL);
    baal.addMediator<BaalMediator>();
    baal.addMediator<BaalFightResultMediator>();
    // The reply commands reach this model through proxy<BaalProxy>(), so it has to be registered
    // before the first reply is handled.
    baal.addProxy<BaalProxy>();

    // A reply without a command registered here would not reach the Baal model.
    mvc::Facade& core = mvc::core();
    core.addCommand<QueryBaalListAckCMD>(Net::QUERY_BAAL_LIST_ACK);
    core.addCommand<BaalCombatAckCMD>(Net::BAAL_COMBAT_ACK);
    core.addCommand<EncounterNewBaalAckCMD>(Net::SERVER_PUSH_ENCOUNTER_NEW_BAAL_ACK);
    core.addCommand<GetBaalRewardAckCMD>(Net::GET_BAAL_REWARD_ACK);
    core.addCommand<QueryOneBaalInfoAckCMD>(Net::QUERY_ONE_BAAL_INFO_ACK);
    core.addCommand<BaalAskForHelpCMD>(Net::BAAL_ASK_FOR_HELP_ACK);
    core.addCommand<RequestAssistFromFriendAckCMD>(Net::REQUEST_ASSIST_FROM_FRIEND_ACK);
    core.addCommand<BaalHasBeenKilledAckCMD>(Net::BAAL_HAS_BEEN_KILLED_ACK);
    core.addCommand<CombatReqTimeOutCMD>(Net::BAAL_COMBAT_REQ_TIMEOUT);
    core.addCommand<QueryBaalListAckTimeoutCMD>(Net::QUERY_BAAL_LIST_REQ_TIMEOUT);
    // The fight details are awaited, so that one look at a time is open.
    core.addCommand<NoAnswerCMD>(Net::QUERY_ONE_BAAL_INFO_REQ_TIMEOUT);

    engine::logInfo("baal module inited.");
}
