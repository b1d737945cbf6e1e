/*
 * Wires the nation war into the application when the command runs: the mediator and the proxy are
 * registered on the module's own facade, while the commands that handle replies go on the core
 * facade. The notification passed in is not read, so the outcome does not depend on what it
 * carries.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "NationFight/Controller/NationFightReplies.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/View/NationFightMediator.h"

using Net = NetNotifications;

void NationFightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& nationFight = mvc::facade(ModuleNames::NATION_FIGHT);
    nationFight.addMediator<NationFightMediator>();
    nationFight.addProxy<NationFightProxy>();

    // Each reply is bound under its own `Net` name; a further reply needs its line here, on `core`
    // and not on `nationFight`.
    mvc::Facade& core = mvc::core();
    core.addCommand<NationFightJoinAckCMD>(Net::NF_JOIN_ACK);
    core.addCommand<NationFightLeaveAckCMD>(Net::NF_LEAVE_ACK);
    core.addCommand<NationFightMoveAckCMD>(Net::NF_MOVE_ACK);
    core.addCommand<NationFightSyncStatAckCMD>(Net::NF_SYNC_STAT_ACK);
    core.addCommand<NationFightQuitNotifyAckCMD>(Net::NF_QUIT_NOTIFY_ACK);
    core.addCommand<NationFightGetMemberListAckCMD>(Net::GET_NF_MEMBER_LIST_ACK);
    core.addCommand<NationFightGetNFScoreAckCMD>(Net::GET_NF_SCORE_ACK);
    core.addCommand<NationFightModifyNfMemberAckCMD>(Net::MODIFY_NF_MEMBER_ACK);
    core.addCommand<NationFightSubAckCMD>(Net::NF_SUB_INFO_ACK);
    core.addCommand<NationFightObserveAckCMD>(Net::NF_OBSERVER_JOIN_ACK);
    core.addCommand<NationFightKickNotifyAckCMD>(Net::NF_KICK_NOTIFY_ACK);

    engine::logInfo("NationFight module inited.");
}
