/*
 * Wires the tactic module into the program when it starts, by registering its commands, mediators
 * and proxy. The command that works out talent bonuses goes on the module's own facade, while
 * those for server replies and timeouts go on the core one, under the notifications of the network
 * layer.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Tactic/Controller/TacticCommands.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "Tactic/View/TacticMediators.h"

void TacticModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& tactic = mvc::facade(ModuleNames::TACTIC);
    tactic.addCommand<CalcCardAddtionCMD>(TacticNotifications::CALC_CARD_ADDTION);

    mvc::Facade& core = mvc::core();
    core.addCommand<TeamSetResponseCMD>(NetNotifications::DUNGEONTEAMSET_ACK);
    // Both team requests share one timeout command. The last argument reaches its constructor as
    // `withCheer` and has to fit the request: false for the team alone, true for the one that also
    // carries the cheer cards.
    core.addCommand<TeamSetTimeOutCMD>(timeOutOf<qv_proto::DungeonTeamsetReq>(), false);
    core.addCommand<TeamSetTimeOutCMD>(timeOutOf<qv_proto::SetFullFormationReq>(), true);
    core.addCommand<FurnaceListResponseCMD>(NetNotifications::GET_CHEER_SQUAD_LIST_ACK);
    core.addCommand<FurnaceSetResponseCMD>(NetNotifications::SET_CHEER_CARD_ACK);
    core.addCommand<DominanceSetResponseCMD>(NetNotifications::SET_ACTIVE_LEADER_SKILL_ACK);
    // This request needs a timeout command of its own, since recovery here concerns the leader
    // skills and not the team.
    core.addCommand<DominanceSetTimeOutCMD>(timeOutOf<qv_proto::SetActiveLeaderSkillReq>());
    core.addCommand<ReinforceLeaderListCMD>(NetNotifications::QUERY_ALL_CARD_LEADERS_ACK);
    core.addCommand<ReinforcementSetAckCMD>(NetNotifications::SET_REINFORCEMENT_ACK);
    core.addCommand<ReinforceLeaderSetAckCMD>(NetNotifications::SET_CARD_LEADER_ACK);
    core.addCommand<FullFormationSetAckCMD>(NetNotifications::SET_FULL_FORMATION_ACK);
    core.addCommand<ReinforcementResetCDAck>(NetNotifications::REINFORCEMENT_RESET_CD_ACK);
    core.addCommand<GetActorGSAckCMD>(NetNotifications::GET_ACTOR_GS_ACK);

    tactic.addMediator<TacticUIMediator>();
    tactic.addMediator<TacticSelectUIMediator>();
    tactic.addMediator<TacticFurnaceUIMediator>();
    tactic.addMediator<FurnaceSelectUIMediator>();
    tactic.addMediator<DominanceUIMediator>();
    tactic.addMediator<ReinforcementMediator>();
    tactic.addProxy<TacticProxy>();

    engine::logInfo("tactic module inited.");
}
