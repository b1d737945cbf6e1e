/*
 * Registers the arena's parts at startup on two facades. The RANK facade gets the mediators, the
 * RankProxy model and the replay command, which the views of this module reach by name through
 * `mvc::send`. The core facade gets the commands for what arrives from the network.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Rank/Controller/ArenaFights.h"
#include "Rank/Controller/ArenaReplies.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Rank/View/RankUIMediator.h"

void RankModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& rank = mvc::facade(ModuleNames::RANK);
    rank.addMediator<PVPFihgtResultUIMediator>();
    rank.addMediator<RankUIMediator>();
    rank.addProxy<RankProxy>();
    rank.addCommand<PlaybackChallengeCMD>(RankNotifications::PLAYBACK_PVP_FIGHT);

    // These go on the core facade because they are bound to NetNotifications names, not
    // RankNotifications ones. One of them answers a request timeout, not a reply.
    mvc::Facade& core = mvc::core();
    core.addCommand<ArenaListResponseCMD>(NetNotifications::ARENA_OPPO_LIST_ACK);
    core.addCommand<RankListResponseCMD>(NetNotifications::ARENA_RANK_LIST_ACK);
    core.addCommand<ArenaChallengeAckCMD>(NetNotifications::ARENA_OPPO_CHALLENGE_ACK);
    core.addCommand<ArenaCombatResultReportAck>(NetNotifications::ARENA_COMBAT_RESULT_REPORT_ACK);
    core.addCommand<ArenaSeasonnTimeAck>(NetNotifications::ARENA_SEASON_QUERY_ACK);
    core.addCommand<MyRankAckCMD>(NetNotifications::ARENA_ACTOR_QUERY_ACK);
    core.addCommand<AreanResetCDAck>(NetNotifications::ARENA_CD_RESET_ACK);
    core.addCommand<ArenaOpponetListTimeOutCMD>(NetNotifications::ARENA_OPPO_LIST_REQ_TIMEOUT);
    core.addCommand<QueryKingReardAckCMD>(NetNotifications::QUERY_KING_REWARD_ACK);
    core.addCommand<FriendDuelAckCMD>(NetNotifications::FRIEND_DUEL_ACK);
    core.addCommand<ArenaRevengeAckCMD>(NetNotifications::ARENA_REVENGE_ACK);
}
