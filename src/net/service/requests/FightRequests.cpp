#include "net/service/requests/Post.h"
#include "proto/arena.h"
#include "proto/baal.h"
#include "proto/boss.h"
#include "proto/combat.h"
#include "proto/daily_rank.h"
#include "proto/dungeon.h"
#include "proto/sweep.h"
#include "proto/team_fight.h"

namespace NetRequest {

using namespace qv_proto;

namespace {

constexpr int kOneBaal = 1;
constexpr int kPageOfBaals = 2;

} // namespace

void sendGetDungeonInfoReq(int dungeonId)
{
    post(GetDungeonInfoReq{.dungeon_id = dungeonId});
}

void sendRealDungeonRewardReq(int dungeonId, std::uint8_t type)
{
    post(RealDungeonRewardReq{.dungeon_id = dungeonId, .type = type});
}

void sendGetDungeonFightCountReq()
{
    post(GetEliteDungeonFightCountReq{}, awaiting<GetEliteDungeonFightCountAck>());
}

void sendDungeonCombatReq(const DungeonCombatReq& request)
{
    post(request, awaiting<DungeonCombatAck>());
}

void sendGetLastDungeonCombatAckReq()
{
    post(GetLastDungeonCombatAckReq{}, awaiting<GetLastDungeonCombatAckAck>());
}

void sendDungeonCombatReviveReq(std::uint8_t type)
{
    post(DungeonCombatReviveReq{.type = type});
}

void sendDungeonReward(int dungeonId, int stageId, DungeonLotteryType chest)
{
    post(DungeonRewardReq{.dungeon_id = dungeonId, .stage_id = stageId, .dungeon_lottery_type = chest},
         awaiting<DungeonRewardAck>());
}

void sendCleanUpReq(int stageId, std::uint8_t rounds, std::uint8_t lotteryType)
{
    post(CleanUpReq{.stage_id = stageId, .combat_round = rounds, .lottery_type = lotteryType});
}

void sendGetCleanUpStatReq(int statType, std::uint8_t queryRound)
{
    post(GetCleanUpStatReq{.stat_type = statType, .query_round = queryRound});
}

void sendStopCleanUpReq()
{
    post(StopCleanUpReq{});
}

void sendCleanUpBoostReq()
{
    post(CleanUpBoostReq{});
}

void sendHaveSeenCleanUpFinalResultReq()
{
    post(HaveSeenCleanUpFinalResultReq{});
}

void sendQueryBaalListByIDReq(std::uint64_t baalId, bool awaited)
{
    post(QueryBaalListReq{.query_type = kOneBaal, .baal_id = baalId}, awaited ? awaiting<QueryBaalListAck>() : Reply{});
}

void sendQueryBaalListByPageReq(int first, int last)
{
    post(QueryBaalListReq{.query_type = kPageOfBaals, .start_index = first, .end_index = last});
}

void sendQueryOneBaalInfoReq(std::uint64_t baalRid)
{
    post(QueryOneBaalInfoReq{.baal_rid = baalRid});
}

void sendBaalCombarReq(std::uint64_t baalRid)
{
    post(BaalCombatReq{.baal_rid = baalRid}, awaiting<BaalCombatAck>());
}

void sendGetBaalRewardReq(std::uint64_t baalRid, std::uint64_t playerRid)
{
    post(GetBaalRewardReq{.baal_rid = baalRid, .player_rid = playerRid}, awaiting<GetBaalRewardAck>());
}

void sendBaalAskForHelpReq(std::uint64_t baalId)
{
    post(BaalAskForHelpReq{.baal_id = baalId}, awaiting<BaalAskForHelpAck>());
}

void sendGlobalBossStatusReq()
{
    post(GlobalBossStatusReq{});
}

void sendGlobalBossAttackReq(std::uint8_t buffCount)
{
    post(GlobalBossAttackReq{.buff_count = buffCount});
}

void sendGlobalBossResetCDReq()
{
    post(GlobalBossResetCDReq{});
}

void sendGlobalBossLatestAttackReq()
{
    post(GlobalBossLatestAttackReq{});
}

void sendGlobalBossLatestRecordReq()
{
    post(GlobalBossLatestRecordReq{});
}

void sendGlobalBossPageRankListReq(std::uint8_t startPos, std::uint8_t count)
{
    post(GlobalBossPageRankReq{.start_pos = startPos, .count = count});
}

void sendGlobalBossSelfRankListReq()
{
    post(GlobalBossSelfRankReq{});
}

void sendArenaSeasonQueryReq()
{
    post(ArenaSeasonQueryReq{});
}

void sendArenaOpponentListtReq(bool reset)
{
    post(ArenaOpponentListReq{.reset = reset}, awaiting<ArenaOpponentListAck>(6s));
}

void sendArenaChanllengeReq(std::uint64_t actorRid)
{
    post(ArenaOpponentChallengeReq{.actor_rid = actorRid}, awaiting<ArenaOpponentChallengeAck>());
}

void sendArenaResetCDReq()
{
    post(ArenaCDResetReq{}, awaiting<ArenaCDResetAck>());
}

void sendArenaRevengeReq(std::uint64_t actorRid)
{
    post(ArenaRevengeReq{.actor_rid = actorRid});
}

void sendArenaRevengeWithMailReq(std::uint64_t mailRid)
{
    post(ArenaRevengeByMailReq{.mail_rid = mailRid});
}

void sendArenaRankListReq(ARENA_RANK_TYPE type, std::uint8_t nation, std::uint32_t start, std::uint8_t count)
{
    post(ArenaRankListReq{.nation = nation, .type = code(type), .start_pos = start, .count = count});
}

void sendArenaActorQueryReq()
{
    post(ArenaActorQueryReq{});
}

void sendFriendRankPosReq(Ids actors)
{
    ArenaPosQueryReq request{};
    constexpr std::size_t kCapacity = std::extent_v<decltype(request.actor_ids)>;
    setList(request, &ArenaPosQueryReq::count, &ArenaPosQueryReq::actor_ids,
            actors.first(std::min(actors.size(), kCapacity)));
    post(request);
}

void sendDailyRankListReq(int start, DailyRankType type)
{
    post(DailyRankListReq{.rank_type = static_cast<std::int8_t>(type), .start_pos = start});
}

void sendDianzanBishi(std::int8_t rankType, std::int8_t opType, std::uint64_t targetRid)
{
    post(DailyRankViewerOpReq{.rank_type = rankType, .op_type = opType, .target_rid = targetRid});
}

void sendNFFGetActiveTimeReq()
{
    post(TeamFightTimeReq{});
}

void sendTeamFightStatusReq()
{
    post(TeamFightStatusReq{});
}

void sendNFFGetFriendRoomReq()
{
    post(TeamFightGetFriendRoomsReq{});
}

void sendNFFGetRandomRoomReq()
{
    post(TeamFightGetRandomRoomsReq{});
}

void sendNFFCreateRoomReq()
{
    post(TeamFightCreateRoomReq{}, awaiting<TeamFightCreateRoomAck>());
}

void sendEnterRoomReq(int roomId)
{
    post(TeamFightEnterRoomReq{.room_id = roomId}, awaiting<TeamFightEnterRoomAck>());
}

void sendNFFLeaveRoomReq()
{
    post(TeamFightLeaveRoomReq{});
}

void sendNFFKickReq(std::uint64_t kickeeRid)
{
    post(TeamFightKickReq{.kickee_rid = kickeeRid}, awaiting<TeamFightKickAck>());
}

void sendNFFRoomPublicReq(bool isPublic)
{
    post(TeamFightRoomPublicReq{.is_public = isPublic});
}

void sendNFFRoomMessageReq(std::string_view text)
{
    TeamFightRoomMsgReq request{};
    setText(request.msg, text);
    post(request);
}

void sendNFFGetFriendLstReq()
{
    post(TeamFightGetFriendListReq{});
}

void sendNFFInviteReq(Ids friends)
{
    TeamFightInviteReq request{};
    setList(request, &TeamFightInviteReq::num, &TeamFightInviteReq::invitee_rid, friends);
    post(request, awaiting<TeamFightInviteAck>());
}

void sendNFFMemberReadyReq()
{
    post(TeamFightReadyReq{});
}

void sendTeamFightStartReq()
{
    post(TeamFightStartReq{}, awaiting<TeamFightStartAck>());
}

void sendTeamFightRecordPlayedReq(int round)
{
    post(TeamFightRecordPlayedReq{.round = round});
}

void sendTeamFightRecieveRewardReq(int rewardRound)
{
    post(TeamFightRecieveRewardReq{.reward_round = rewardRound}, awaiting<TeamFightRecieveRewardAck>());
}

void sendNFFRankListReq(E_TFIGHT_DIFFICULTY difficulty)
{
    post(TeamFightRankListReq{.type = code(difficulty), .start_pos = 0});
}

void sendNFFSelfRankListReq()
{
    post(TeamFightSelfRankListReq{});
}

void sendGetTeamCombatRecordReq(std::uint64_t recordId)
{
    post(CombatRecordGetReq{.record_id = recordId}, awaiting<CombatRecordGetAck>());
}

} // namespace NetRequest
