/*
 * Wires the fight module together at startup: which command answers which notification, which
 * mediators serve the screens, and the proxy that holds the fight. Steps of a fight are registered
 * on the "fight" facade and server replies on the core one. The two meet when a reply command
 * fills RoundProxy and sends ROUND_DATA_READY, which runs RoundFlowCMD.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Fight/Controller/FightCommands.h"
#include "Fight/Controller/FightReplies.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/BossFightMediator.h"
#include "Fight/View/FightUIMediator.h"
#include "Fight/View/Result/ResultUIMediator.h"
#include "Fight/View/WaveMediators.h"
#include "Main/NetNotifications.h"

void FightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& fight = mvc::facade(ModuleNames::FIGHT);
    fight.addCommand<FightStartupCMD>(FightNotifications::START_FIGHT);
    fight.addCommand<RoundFlowCMD>(FightNotifications::ROUND_DATA_READY);
    fight.addCommand<RequestFightRoundCMD>(FightNotifications::QUEST_FIGHT_ROUND);
    fight.addCommand<StartRoundFightCMD>(FightNotifications::START_ROUND_FIGHT);
    fight.addCommand<ClearRoundCMD>(FightNotifications::FIGHT_CLEAR_ROUND);
    fight.addCommand<FightCompleteCMD>(FightNotifications::FIGHT_COMPLETED);
    fight.addCommand<CheckFightCMD>(FightNotifications::CHECK_IN_FIGHT);
    fight.addCommand<CheckYaoCardCMD>(FightNotifications::CHECK_YAO_CARD_IN_FIGHT);

    // Replies and timeouts arrive here, so a command registered on the fight facade would not hear
    // them.
    mvc::Facade& core = mvc::core();
    core.addCommand<GetDungeonRewardCMD>(NetNotifications::DUNGEONREWARD_ACK);
    core.addCommand<FightRoundResponseCMD>(NetNotifications::DUNGEONCOMBAT_ACK);
    core.addCommand<CombatReqTimeOutCMD>(NetNotifications::DUNGEONCOMBAT_REQ_TIMEOUT);
    core.addCommand<DungeonCombatReviveAckCMD>(NetNotifications::DUNGEONCOMBAT_REVIVE_ACK);
    core.addCommand<LastFightRoundResponseCMD>(NetNotifications::GET_LAST_DUNGEONCOMBATACK_ACK);
    // The same command serves both timeouts, that of a new wave and that of the last wave told
    // again.
    core.addCommand<CombatReqTimeOutCMD>(timeOutOf<qv_proto::GetLastDungeonCombatAckReq>());

    fight.addMediator<FightUIMediator>();
    fight.addMediator<ResultUIMediator>();
    fight.addMediator<ChangeSceneMediator>();
    fight.addMediator<EnterArenaMediator>();
    fight.addMediator<SetTacticMediator>();
    fight.addMediator<BossFightMediator>();
    // The constructor of RoundProxy publishes the saved speed through CinematicProxy, which
    // therefore has to be available when it is built.
    fight.addProxy<RoundProxy>();

    engine::logInfo("Fight module startup");
}
