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

int firstCombatOf(int stageId)
{
    return stageId * 10 + 1;
}

} // namespace

void sendGuildStatusReq()
{
    post(GuildStatusReq{}, awaiting<GuildStatusAck>());
}

void sendGuildListReq(int startPos)
{
    post(GuildListReq{.start_pos = startPos});
}

void sendGuildSearchReq(GuildSearchType type, std::string_view name, std::uint64_t guildId)
{
    GuildSearchReq request{.type = static_cast<std::int8_t>(type)};
    if (type == GUILD_SEARCH_BY_ID)
        request.ctx.id = guildId;
    else if (type == GUILD_SEARCH_BY_NAME)
        setText(request.ctx.name, name);
    post(request);
}

void sendGuildCreateReq(std::string_view name, std::int8_t payWith)
{
    GuildCreateReq request{.type = payWith};
    setText(request.guild_name, name);
    post(request, awaiting<GuildCreateAck>());
}

void sendGuildJoinReq(std::uint64_t guildId)
{
    post(GuildJoinReq{.guild_id = guildId}, awaiting<GuildJoinAck>());
}

void sendGuildGetApplicantListReq(int start)
{
    post(GuildGetApplicantListReq{.start_pos = start});
}

void sendGuildJoinApproveReq(std::uint64_t actorRid, std::int8_t approveOp)
{
    post(GuildJoinApproveReq{.actor_rid = actorRid, .approve_op = approveOp}, awaiting<GuildJoinApproveAck>());
}

void sendGuildLeaveReq()
{
    post(GuildLeaveReq{}, awaiting<GuildLeaveAck>());
}

void sendGuildKickReq(std::uint64_t kickeeRid)
{
    post(GuildKickReq{.kickee_rid = kickeeRid}, awaiting<GuildKickAck>());
}

void sendGuildGetMemberListReq()
{
    post(GuildGetMemberListReq{}, awaiting<GuildGetMemberListAck>());
}

void sendGuildAppointReq(std::uint64_t member, std::int8_t title)
{
    post(GuildTitleTransferReq{.title = title, .actor_rid = member}, awaiting<GuildTitleTransferAck>());
}

void sendGuildSetSloganReq(std::string_view slogan)
{
    GuildSetSloganReq request{};
    setText(request.slogan, slogan);
    post(request);
}

void sendChangeGuildNameReq(const char* newName)
{
    if (!newName) {
        engine::logError("error,NetRequest::sendChangeGuildNameReq newName is null");
        return;
    }
    GuildRenameReq request{};
    setText(request.new_name, newName);
    post(request, awaiting<GuildRenameAck>());
}

void sendGuildDisbandReq()
{
    post(GuildDisbandReq{}, awaiting<GuildDisbandAck>());
}

void sendGuildGetNewsReq()
{
    post(GuildGetNewsReq{}, awaiting<GuildGetNewsAck>());
}

void sendGuildDungeonStatusReq()
{
    post(GuildDungeonStatusReq{});
}

void sendGuildDungeonOpenReq(int stageId)
{
    post(GuildDungeonOpenReq{.stage_id = stageId}, awaiting<GuildDungeonOpenAck>());
}

void sendGuildDungeonCombatReq(int stageId)
{
    post(GuildDungeonCombatReq{.stage_id = stageId, .combat_id = firstCombatOf(stageId)});
}

void sendGuildCombatSettleReq(int stageId)
{
    post(GuildCombatSettleReq{.stage_id = stageId}, awaiting<GuildCombatSettleAck>());
}

void sendGuildDungeonBidStatusReq(int stageId)
{
    post(GuildBidStatusReq{.stage_id = stageId});
}

void sendGuildDungeonWishReq(int stageId, std::int8_t bidIndex)
{
    post(GuildBidReq{.stage_id = stageId, .bid_index = bidIndex}, awaiting<GuildBidAck>());
}

void sendGuildDungeonWishQueueReq(int stageId, std::int8_t bidIndex)
{
    post(GuildBidRankReq{.stage_id = stageId, .bid_index = bidIndex});
}

void sendGuildMallStatusReq()
{
    post(GuildMallStatusV2Req{});
}

void sendGuildMallBuyReq(std::uint32_t mallId, std::uint32_t count, std::uint8_t moneyType)
{
    post(GuildMallBuyReq{.mall_id = mallId, .count = count, .money_type = moneyType}, awaiting<GuildMallBuyAck>());
}

void sendGuildCoinExchangeReq(GuildExchangeType type, int value)
{
    GuildCoinExchangeReq request{.type = static_cast<std::int8_t>(type)};
    if (type == GUILD_EXCHANGE_CARD_FRAGMENT)
        request.ctx.card_fragment_ptt_id = value;
    else if (type == GUILD_EXCHANGE_FEROCIOUS_MIEN)
        request.ctx.ferociouns_mien_count = value;
    post(request, awaiting<GuildCoinExchangeAck>());
}

void sendGuildFightStateQuery()
{
    post(GuildFightStateQueryReq{});
}

void sendGuildFightRankQuery(int startIndex, std::uint8_t count)
{
    post(GuildFightRankQueryReq{.start_index = startIndex, .count = count});
}

void sendGuildFightMemberQuery(bool querySelf)
{
    post(GuildFightMemberQueryReq{.query_self = querySelf});
}

void sendGuildFightChallenge(std::uint64_t oppoRid)
{
    post(GuildFightChallengeReq{.oppo_rid = oppoRid});
}

void sendGuildFightCombatRecordQuery(int startIndex, std::uint8_t count)
{
    post(GuildFightCombatRecordQueryReq{.start_index = startIndex, .count = count});
}

void sendNationInfoReq(std::uint8_t nation)
{
    post(NationInfoReq{.nation = nation});
}

void sendNationNoticeSetReq(std::uint8_t nation, std::string_view notice)
{
    NationNoticeSetReq request{.nation = nation};
    setText(request.notice, notice);
    post(request);
}

void sendNationWelfareReq()
{
    post(NationWelfareReq{}, awaiting<NationWelfareAck>());
}

void sendNationSelectReq(std::uint8_t selectNation)
{
    post(NationSelectReq{.select_nation = selectNation}, awaiting<NationSelectAck>());
}

void sendNationQuisleReq(std::uint8_t newNation)
{
    post(NationQuisleReq{.new_nation = newNation}, awaiting<NationQuisleAck>());
}

void sendNationPrestigeRankReq()
{
    post(NationPrestigeRankReq{}, awaiting<NationPrestigeRankAck>());
}

void sendQueryKingRewardReq()
{
    post(QueryKingRewardReq{});
}

void sendGetAllNationMiniInfoReq()
{
    post(GetMergedNationMiniInfoReq{});
}

void nationFightJoinReq()
{
    post(NFJoinReq{});
}

void nationFightLeaveReq()
{
    post(NFLeaveReq{});
}

void nationFightObserveReq()
{
    post(NFObserverJoinReq{});
}

void nationFightLeaveObserveReq()
{
    post(NFObserverLeaveReq{});
}

void moveToPosReq(const POINT& target)
{
    post(NFMoveReq{.new_pos = target});
}

void getNFScoreReq()
{
    post(GetNFScoreReq{});
}

void getNFMemberListReq()
{
    post(GetNFMemberListReq{});
}

void modifyNFMemberReq(bool isAdd, Ids members)
{
    ModifyNFMemberReq request{.is_add = isAdd};
    setList(request, &ModifyNFMemberReq::member_count, &ModifyNFMemberReq::members, members);
    post(request);
}

} // namespace NetRequest
