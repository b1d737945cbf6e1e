/*
 * Builds the requests for dungeons, clean-ups, baals, the global boss, the arena, daily rankings
 * and team fights. A function fills one record from its arguments, or takes it ready made, and
 * hands it to post(), which reads the message id from the record's type and sends its bytes.
 * Fields an initializer leaves out keep their defaults. Where awaiting() names an Ack, the request
 * also states which answer to wait for and how long; elsewhere the default Reply with id 0 awaits
 * none. The result tells only whether the request was queued, not what the server decided.
 */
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

// The two values of query_type for QueryBaalListReq. They go with different fields: baal_id for
// the first, the index range for the second.
constexpr int kOneBaal = 1;
constexpr int kPageOfBaals = 2;

} // namespace

bool sendGetDungeonInfoReq(int dungeonId)
{
    return post(GetDungeonInfoReq{.dungeon_id = dungeonId});
}

bool sendRealDungeonRewardReq(int dungeonId, std::uint8_t type)
{
    return post(RealDungeonRewardReq{.dungeon_id = dungeonId, .type = type});
}

bool sendGetDungeonFightCountReq()
{
    return post(GetEliteDungeonFightCountReq{}, awaiting<GetEliteDungeonFightCountAck>());
}

// The caller fills the whole record, and it is forwarded byte for byte; nothing is checked or
// completed here.
bool sendDungeonCombatReq(const DungeonCombatReq& request)
{
    return post(request, awaiting<DungeonCombatAck>());
}

// The request's own name already ends in Ack, so the answer to wait for is the type with the
// doubled AckAck.
bool sendGetLastDungeonCombatAckReq()
{
    return post(GetLastDungeonCombatAckReq{}, awaiting<GetLastDungeonCombatAckAck>());
}

bool sendDungeonCombatReviveReq(std::uint8_t type)
{
    return post(DungeonCombatReviveReq{.type = type});
}

bool sendDungeonReward(int dungeonId, int stageId, DungeonLotteryType chest)
{
    return post(DungeonRewardReq{.dungeon_id = dungeonId, .stage_id = stageId, .dungeon_lottery_type = chest},
                awaiting<DungeonRewardAck>());
}

// The rounds travel in one byte, so a single request covers at most 255 of them.
bool sendCleanUpReq(int stageId, std::uint8_t rounds, std::uint8_t lotteryType)
{
    return post(CleanUpReq{.stage_id = stageId, .combat_round = rounds, .lottery_type = lotteryType});
}

bool sendGetCleanUpStatReq(int statType, std::uint8_t queryRound)
{
    return post(GetCleanUpStatReq{.stat_type = statType, .query_round = queryRound});
}

bool sendStopCleanUpReq()
{
    return post(StopCleanUpReq{});
}

bool sendCleanUpBoostReq()
{
    return post(CleanUpBoostReq{});
}

bool sendHaveSeenCleanUpFinalResultReq()
{
    return post(HaveSeenCleanUpFinalResultReq{});
}

// Shares its message with sendQueryBaalListByPageReq. Here the index range stays at its defaults,
// because query_type selects the lookup by id.
bool sendQueryBaalListByIDReq(std::uint64_t baalId, bool awaited)
{
    // Both branches must be a Reply. The empty one has message id 0, so a caller that passes false
    // queues the query without waiting for its answer.
    return post(QueryBaalListReq{.query_type = kOneBaal, .baal_id = baalId},
                awaited ? awaiting<QueryBaalListAck>() : Reply{});
}

// The counterpart of the lookup by id: baal_id stays at its default, and no answer is awaited.
bool sendQueryBaalListByPageReq(int first, int last)
{
    return post(QueryBaalListReq{.query_type = kPageOfBaals, .start_index = first, .end_index = last});
}

bool sendQueryOneBaalInfoReq(std::uint64_t baalRid)
{
    return post(QueryOneBaalInfoReq{.baal_rid = baalRid}, awaiting<QueryOneBaalInfoAck>());
}

bool sendBaalCombarReq(std::uint64_t baalRid)
{
    return post(BaalCombatReq{.baal_rid = baalRid}, awaiting<BaalCombatAck>());
}

// Both ids are 64-bit integers, so the compiler would not notice a caller that swaps them. The
// baal comes first, then the player.
bool sendGetBaalRewardReq(std::uint64_t baalRid, std::uint64_t playerRid)
{
    return post(GetBaalRewardReq{.baal_rid = baalRid, .player_rid = playerRid}, awaiting<GetBaalRewardAck>());
}

bool sendBaalAskForHelpReq(std::uint64_t baalId)
{
    return post(BaalAskForHelpReq{.baal_id = baalId}, awaiting<BaalAskForHelpAck>());
}

bool sendGlobalBossStatusReq()
{
    return post(GlobalBossStatusReq{});
}

bool sendGlobalBossAttackReq(std::uint8_t buffCount)
{
    return post(GlobalBossAttackReq{.buff_count = buffCount});
}

bool sendGlobalBossResetCDReq()
{
    return post(GlobalBossResetCDReq{});
}

bool sendGlobalBossLatestAttackReq()
{
    return post(GlobalBossLatestAttackReq{});
}

bool sendGlobalBossLatestRecordReq()
{
    return post(GlobalBossLatestRecordReq{});
}

// Position and count are single bytes, so no page can start beyond position 255. The arena's list
// takes a 32-bit start instead.
bool sendGlobalBossPageRankListReq(std::uint8_t startPos, std::uint8_t count)
{
    return post(GlobalBossPageRankReq{.start_pos = startPos, .count = count});
}

bool sendGlobalBossSelfRankListReq()
{
    return post(GlobalBossSelfRankReq{});
}

bool sendArenaSeasonQueryReq()
{
    return post(ArenaSeasonQueryReq{});
}

// Waits up to 6 seconds for the list, in place of the default kReplyWaitMs.
bool sendArenaOpponentListtReq(bool reset)
{
    return post(ArenaOpponentListReq{.reset = reset}, awaiting<ArenaOpponentListAck>(6s));
}

bool sendArenaChanllengeReq(std::uint64_t actorRid)
{
    return post(ArenaOpponentChallengeReq{.actor_rid = actorRid}, awaiting<ArenaOpponentChallengeAck>());
}

bool sendArenaResetCDReq()
{
    return post(ArenaCDResetReq{}, awaiting<ArenaCDResetAck>());
}

bool sendArenaRevengeReq(std::uint64_t actorRid)
{
    return post(ArenaRevengeReq{.actor_rid = actorRid});
}

bool sendArenaRevengeWithMailReq(std::uint64_t mailRid)
{
    return post(ArenaRevengeByMailReq{.mail_rid = mailRid});
}

// The record lists nation before type, the parameters the other way round. The field names in the
// initializer keep the two apart, and code() turns the enumerator into the byte that is sent.
bool sendArenaRankListReq(ARENA_RANK_TYPE type, std::uint8_t nation, std::uint32_t start, std::uint8_t count)
{
    return post(ArenaRankListReq{.nation = nation, .type = code(type), .start_pos = start, .count = count});
}

bool sendArenaActorQueryReq()
{
    return post(ArenaActorQueryReq{});
}

// Asks for the arena positions of the given actors. Unlike the other lists, this one is shortened
// to fit instead of being refused: if actor_ids held 50 entries and 60 ids came in, the first 50
// would be sent with a count of 50 and the last 10 left out.
bool sendFriendRankPosReq(Ids actors)
{
    ArenaPosQueryReq request{};
    // Read from the array's type, so the limit follows the record if its size changes.
    constexpr std::size_t kCapacity = std::extent_v<decltype(request.actor_ids)>;
    // The minimum does two jobs: first() must not be asked for more than the span holds, and
    // setList() would otherwise write a count above the bound, which makes the request impossible
    // to encode.
    setList(request, &ArenaPosQueryReq::count, &ArenaPosQueryReq::actor_ids,
            actors.first(std::min(actors.size(), kCapacity)));
    return post(request);
}

// Casts by hand because code() yields an unsigned byte, which braces would refuse to narrow into a
// signed field.
bool sendDailyRankListReq(int start, DailyRankType type)
{
    return post(DailyRankListReq{.rank_type = static_cast<std::int8_t>(type), .start_pos = start});
}

// One message serves several operations on a ranked player; op_type tells them apart and is passed
// on as the caller gave it.
bool sendDianzanBishi(std::int8_t rankType, std::int8_t opType, std::uint64_t targetRid)
{
    return post(DailyRankViewerOpReq{.rank_type = rankType, .op_type = opType, .target_rid = targetRid});
}

bool sendNFFGetActiveTimeReq()
{
    return post(TeamFightTimeReq{});
}

bool sendTeamFightStatusReq()
{
    return post(TeamFightStatusReq{});
}

bool sendNFFGetFriendRoomReq()
{
    return post(TeamFightGetFriendRoomsReq{});
}

bool sendNFFGetRandomRoomReq()
{
    return post(TeamFightGetRandomRoomsReq{});
}

bool sendNFFCreateRoomReq()
{
    return post(TeamFightCreateRoomReq{}, awaiting<TeamFightCreateRoomAck>());
}

bool sendEnterRoomReq(int roomId)
{
    return post(TeamFightEnterRoomReq{.room_id = roomId}, awaiting<TeamFightEnterRoomAck>());
}

bool sendNFFLeaveRoomReq()
{
    return post(TeamFightLeaveRoomReq{});
}

bool sendNFFKickReq(std::uint64_t kickeeRid)
{
    return post(TeamFightKickReq{.kickee_rid = kickeeRid}, awaiting<TeamFightKickAck>());
}

bool sendNFFRoomPublicReq(bool isPublic)
{
    return post(TeamFightRoomPublicReq{.is_public = isPublic});
}

bool sendNFFRoomMessageReq(std::string_view text)
{
    TeamFightRoomMsgReq request{};
    setText(request.msg, text);
    return post(request);
}

bool sendNFFGetFriendLstReq()
{
    return post(TeamFightGetFriendListReq{});
}

// The list is not shortened first, unlike in sendFriendRankPosReq. If invitee_rid held 4 entries
// and 6 friends came in, num would become 6 and the request could not be encoded, so a part of the
// friends is never invited silently.
bool sendNFFInviteReq(Ids friends)
{
    TeamFightInviteReq request{};
    setList(request, &TeamFightInviteReq::num, &TeamFightInviteReq::invitee_rid, friends);
    return post(request, awaiting<TeamFightInviteAck>());
}

bool sendNFFMemberReadyReq()
{
    return post(TeamFightReadyReq{});
}

bool sendTeamFightStartReq()
{
    return post(TeamFightStartReq{}, awaiting<TeamFightStartAck>());
}

bool sendTeamFightRecordPlayedReq(int round)
{
    return post(TeamFightRecordPlayedReq{.round = round});
}

bool sendTeamFightRecieveRewardReq(int rewardRound)
{
    return post(TeamFightRecieveRewardReq{.reward_round = rewardRound}, awaiting<TeamFightRecieveRewardAck>());
}

// Starts at position 0 every time; the caller chooses only the difficulty, not a page.
bool sendNFFRankListReq(E_TFIGHT_DIFFICULTY difficulty)
{
    return post(TeamFightRankListReq{.type = code(difficulty), .start_pos = 0});
}

bool sendNFFSelfRankListReq()
{
    return post(TeamFightSelfRankListReq{});
}

bool sendGetTeamCombatRecordReq(std::uint64_t recordId)
{
    return post(CombatRecordGetReq{.record_id = recordId}, awaiting<CombatRecordGetAck>());
}

} // namespace NetRequest
