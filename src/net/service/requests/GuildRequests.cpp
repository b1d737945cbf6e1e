/*
 * Builds the requests for guilds, their dungeons, mall and fights, and for nations and their
 * fights. The functions share no state: each turns its arguments into one record and posts it, and
 * the caller learns only whether it was queued. Requests with awaiting() also register the answer
 * they expect, while many status queries and the nation fight messages go out without one. Where a
 * record carries a context, its type field decides which member is filled. Texts and lists are
 * copied into the record, so the caller's storage need not outlive the call.
 */
#include "engine/base/Log.h"
#include "net/service/requests/Post.h"
#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "proto/guild_fight.h"
#include "proto/guild_mall.h"
#include "proto/nation.h"
#include "proto/nation_fight.h"

namespace NetRequest {

using namespace qv_proto;

namespace {

// Derives the combat id that sendGuildDungeonCombatReq sends along with the stage: stage 3 gives
// 31 and stage 12 gives 121. The result fits an int for stages up to 214748364.
int firstCombatOf(int stageId)
{
    return stageId * 10 + 1;
}

} // namespace

bool sendGuildStatusReq()
{
    return post(GuildStatusReq{}, awaiting<GuildStatusAck>());
}

bool sendGuildListReq(int startPos)
{
    return post(GuildListReq{.start_pos = startPos});
}

// Takes both search keys but uses only the one that type selects. A search by id ignores the name,
// and a search by name ignores guildId.
bool sendGuildSearchReq(GuildSearchType type, std::string_view name, std::uint64_t guildId)
{
    GuildSearchReq request{.type = static_cast<std::int8_t>(type)};
    // For any other type neither branch runs, and the request goes out with the context as it was
    // initialized.
    if (type == GUILD_SEARCH_BY_ID)
        request.ctx.id = guildId;
    else if (type == GUILD_SEARCH_BY_NAME)
        setText(request.ctx.name, name);
    return post(request);
}

bool sendGuildCreateReq(std::string_view name, std::int8_t payWith)
{
    GuildCreateReq request{.type = payWith};
    setText(request.guild_name, name);
    return post(request, awaiting<GuildCreateAck>());
}

bool sendGuildJoinReq(std::uint64_t guildId)
{
    return post(GuildJoinReq{.guild_id = guildId}, awaiting<GuildJoinAck>());
}

bool sendGuildGetApplicantListReq(int start)
{
    return post(GuildGetApplicantListReq{.start_pos = start});
}

bool sendGuildJoinApproveReq(std::uint64_t actorRid, std::int8_t approveOp)
{
    return post(GuildJoinApproveReq{.actor_rid = actorRid, .approve_op = approveOp}, awaiting<GuildJoinApproveAck>());
}

bool sendGuildLeaveReq()
{
    return post(GuildLeaveReq{}, awaiting<GuildLeaveAck>());
}

bool sendGuildKickReq(std::uint64_t kickeeRid)
{
    return post(GuildKickReq{.kickee_rid = kickeeRid}, awaiting<GuildKickAck>());
}

bool sendGuildGetMemberListReq()
{
    return post(GuildGetMemberListReq{}, awaiting<GuildGetMemberListAck>());
}

// Appointing sends the title transfer message. The record holds the title before the member's rid,
// the reverse of the parameters.
bool sendGuildAppointReq(std::uint64_t member, std::int8_t title)
{
    return post(GuildTitleTransferReq{.title = title, .actor_rid = member}, awaiting<GuildTitleTransferAck>());
}

bool sendGuildSetSloganReq(std::string_view slogan)
{
    GuildSetSloganReq request{};
    setText(request.slogan, slogan);
    return post(request);
}

// Takes a raw pointer where the other text requests take a view, and therefore has to deal with
// null itself. The false it returns then looks the same to the caller as a request that was not
// queued; the log line tells them apart.
bool sendChangeGuildNameReq(const char* newName)
{
    // Must come before setText(), since a string view cannot be made from a null pointer. An empty
    // name is not null and goes on to the server.
    if (!newName) {
        engine::logError("error,NetRequest::sendChangeGuildNameReq newName is null");
        return false;
    }
    GuildRenameReq request{};
    setText(request.new_name, newName);
    return post(request, awaiting<GuildRenameAck>());
}

bool sendGuildDisbandReq()
{
    return post(GuildDisbandReq{}, awaiting<GuildDisbandAck>());
}

bool sendGuildGetNewsReq()
{
    return post(GuildGetNewsReq{}, awaiting<GuildGetNewsAck>());
}

bool sendGuildDungeonStatusReq()
{
    return post(GuildDungeonStatusReq{});
}

bool sendGuildDungeonOpenReq(int stageId)
{
    return post(GuildDungeonOpenReq{.stage_id = stageId}, awaiting<GuildDungeonOpenAck>());
}

// Sends the stage together with the combat id that firstCombatOf() derives from it, so the caller
// never supplies one. The settle request below names only the stage.
bool sendGuildDungeonCombatReq(int stageId)
{
    return post(GuildDungeonCombatReq{.stage_id = stageId, .combat_id = firstCombatOf(stageId)});
}

bool sendGuildCombatSettleReq(int stageId)
{
    return post(GuildCombatSettleReq{.stage_id = stageId}, awaiting<GuildCombatSettleAck>());
}

bool sendGuildDungeonBidStatusReq(int stageId)
{
    return post(GuildBidStatusReq{.stage_id = stageId});
}

// A wish is a bid in the protocol: this posts GuildBidReq and waits for its answer.
bool sendGuildDungeonWishReq(int stageId, std::int8_t bidIndex)
{
    return post(GuildBidReq{.stage_id = stageId, .bid_index = bidIndex}, awaiting<GuildBidAck>());
}

// Asks for the ranking of the same bid, named by stage and index as in sendGuildDungeonWishReq,
// but without waiting.
bool sendGuildDungeonWishQueueReq(int stageId, std::int8_t bidIndex)
{
    return post(GuildBidRankReq{.stage_id = stageId, .bid_index = bidIndex});
}

bool sendGuildMallStatusReq()
{
    return post(GuildMallStatusV2Req{});
}

bool sendGuildMallBuyReq(std::uint32_t mallId, std::uint32_t count, std::uint8_t moneyType)
{
    return post(GuildMallBuyReq{.mall_id = mallId, .count = count, .money_type = moneyType},
                awaiting<GuildMallBuyAck>());
}

// The meaning of value depends on type: for card fragments it is a ptt id, for the ferocious mien
// it is a count. Passing 5 thus names fragment 5 in one case and an amount of 5 in the other.
bool sendGuildCoinExchangeReq(GuildExchangeType type, int value)
{
    GuildCoinExchangeReq request{.type = static_cast<std::int8_t>(type)};
    // A type that matches neither branch is still posted, but its value is left out of the record.
    if (type == GUILD_EXCHANGE_CARD_FRAGMENT)
        request.ctx.card_fragment_ptt_id = value;
    else if (type == GUILD_EXCHANGE_FEROCIOUS_MIEN)
        request.ctx.ferociouns_mien_count = value;
    return post(request, awaiting<GuildCoinExchangeAck>());
}

bool sendGuildFightStateQuery()
{
    return post(GuildFightStateQueryReq{});
}

bool sendGuildFightRankQuery(int startIndex, std::uint8_t count)
{
    return post(GuildFightRankQueryReq{.start_index = startIndex, .count = count});
}

bool sendGuildFightMemberQuery(bool querySelf)
{
    return post(GuildFightMemberQueryReq{.query_self = querySelf});
}

bool sendGuildFightChallenge(std::uint64_t oppoRid)
{
    return post(GuildFightChallengeReq{.oppo_rid = oppoRid});
}

bool sendGuildFightCombatRecordQuery(int startIndex, std::uint8_t count)
{
    return post(GuildFightCombatRecordQueryReq{.start_index = startIndex, .count = count});
}

bool sendNationInfoReq(std::uint8_t nation)
{
    return post(NationInfoReq{.nation = nation});
}

bool sendNationNoticeSetReq(std::uint8_t nation, std::string_view notice)
{
    NationNoticeSetReq request{.nation = nation};
    setText(request.notice, notice);
    return post(request);
}

bool sendNationWelfareReq()
{
    return post(NationWelfareReq{}, awaiting<NationWelfareAck>());
}

bool sendNationSelectReq(std::uint8_t selectNation)
{
    return post(NationSelectReq{.select_nation = selectNation}, awaiting<NationSelectAck>());
}

bool sendNationQuisleReq(std::uint8_t newNation)
{
    return post(NationQuisleReq{.new_nation = newNation}, awaiting<NationQuisleAck>());
}

bool sendNationPrestigeRankReq()
{
    return post(NationPrestigeRankReq{}, awaiting<NationPrestigeRankAck>());
}

bool sendQueryKingRewardReq()
{
    return post(QueryKingRewardReq{});
}

bool sendGetAllNationMiniInfoReq()
{
    return post(GetMergedNationMiniInfoReq{});
}

// Fighters and observers use separate messages to join and to leave, so whoever joined with
// nationFightObserveReq has nationFightLeaveObserveReq as the matching way out.
bool nationFightJoinReq()
{
    return post(NFJoinReq{});
}

bool nationFightLeaveReq()
{
    return post(NFLeaveReq{});
}

bool nationFightObserveReq()
{
    return post(NFObserverJoinReq{});
}

bool nationFightLeaveObserveReq()
{
    return post(NFObserverLeaveReq{});
}

// The point is stored whole in the record, so the layout of POINT is part of what the server
// reads.
bool moveToPosReq(const POINT& target)
{
    return post(NFMoveReq{.new_pos = target});
}

bool getNFScoreReq()
{
    return post(GetNFScoreReq{});
}

bool getNFMemberListReq()
{
    return post(GetNFMemberListReq{});
}

// One message both adds and removes members; is_add decides for the whole list, so a mixed change
// takes two calls.
bool modifyNFMemberReq(bool isAdd, Ids members)
{
    ModifyNFMemberReq request{.is_add = isAdd};
    // Too long a list is not shortened: the count keeps the true number or saturates, and the
    // request cannot be encoded. An empty one sends a count of 0.
    setList(request, &ModifyNFMemberReq::member_count, &ModifyNFMemberReq::members, members);
    return post(request);
}

} // namespace NetRequest
