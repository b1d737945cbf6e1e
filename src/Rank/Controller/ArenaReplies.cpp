/*
 * Writes the server's arena answers into RankProxy, and mostly follows with a notification that
 * has the screens read it again. Lists are replaced whole, except the rank list, which grows page
 * by page. Times left are turned into end times on the device's clock. A request for opponents
 * that times out is repeated here too, up to a limit.
 */
#include "Rank/Controller/ArenaReplies.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;
using Notify = RankNotifications;

namespace {

RankProxy& arena()
{
    return proxy<RankProxy>();
}

void tell(std::string_view name)
{
    mvc::send(ModuleNames::RANK, name);
}

/// Seconds of the device's clock; the arena keeps its end times on it.
std::uint64_t now()
{
    return static_cast<std::uint64_t>(std::max<std::time_t>(engine::Clock::instance().now(), 0));
}

std::uint64_t fromNow(std::uint64_t seconds)
{
    // Caps at the largest value, since a wrapped sum would give an end time in the past.
    return seconds > UINT64_MAX - now() ? UINT64_MAX : now() + seconds;
}

} // namespace

void ArenaListResponseCMD::onSuccess(const ArenaOpponentListAck& ack)
{
    proxy<PlayerProxy>().player().m_silver = ack.curr_silver;
    auto& model = arena();
    const auto opponents = ack.each_oppos();
    model.opponentList.assign(opponents.begin(), opponents.end());
    model.remainChallengeCount = ack.arena_combat_remain_count;
    tell(Notify::ARENA_LIST_DATA);
}

void RankListResponseCMD::onSuccess(const ArenaRankListAck& ack)
{
    // With 20 entries held and a next start of 21, a page is appended. If the same page comes
    // again, 21 no longer matches the 41 now expected, and it is dropped. The next start is not
    // moved here.
    auto& model = arena();
    const auto page = ack.each_actors();
    // A page that does not continue the list came late or twice.
    if (std::cmp_equal(model.rankListNextStart, model.rankList.size() + 1))
        model.rankList.insert(model.rankList.end(), page.begin(), page.end());
    // An empty page ends the paging even if the total promises more.
    model.rankListHasMore = !page.empty() && model.rankList.size() < ack.total_count;
    tell(Notify::RANK_LIST_DATA);
}

void RankListResponseCMD::onFailure(const ArenaRankListAck& ack)
{
    showServerError(ack.result);
    arena().rankListHasMore = false;
    tell(Notify::RANK_LIST_DATA);
}

void MyRankAckCMD::onSuccess(const ArenaActorQueryAck& ack)
{
    auto& model = arena();
    model.myRankPos = ack.pos;
    model.myRankList.clear();
    model.myRankListRanks.clear();
    const auto entries = ack.each_actors();
    // Id 0 marks an empty slot, which must not match a player id that is itself 0.
    const auto own = std::ranges::find_if(entries, [](const ActorRankInfo& entry) {
        return entry.actor_id != 0 && entry.actor_id == PlayerProxy::ACTOR_ID;
    });
    // Entry i of the reply stands at pos - own + i; without the player among them, the ranks are not known.
    const std::int64_t first = own != entries.end() ? std::int64_t{ack.pos} - (own - entries.begin()) : 0;
    // For example, with `pos` 10 and the entries A, empty, player, B, `first` is 10 - 2 = 8. The
    // list becomes A, player, B with the ranks 8, 10, 11.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].actor_id == 0)
            continue;
        // The list size before the push is the player's index in it, so offset + index + 1 gives
        // `pos`. In the example above, that is 10 - 1 - 1 = 8.
        if (&entries[i] == std::to_address(own))
            model.myRankListOffset = saturate(std::int64_t{ack.pos} - 1 - std::ssize(model.myRankList));
        model.myRankList.push_back(entries[i]);
        model.myRankListRanks.push_back(saturate(first + static_cast<std::int64_t>(i)));
    }
    // The ranks stored by the loop were counted from 0 and only held the places; they are now
    // counted up from the offset already in the model.
    if (own == entries.end())
        for (std::size_t i = 0; i < model.myRankListRanks.size(); ++i)
            model.myRankListRanks[i] =
                saturate(std::int64_t{model.myRankListOffset} + 1 + static_cast<std::int64_t>(i));
    tell(Notify::MY_RANK_LIST_DATA);
}

void MyRankAckCMD::onFailure(const ArenaActorQueryAck&)
{
    engine::logWarning("my rank error!");
}

void ArenaSeasonnTimeAck::onSuccess(const ArenaSeasonQueryAck& ack)
{
    auto& model = arena();
    model.seasonEndTime = ack.season_end_time;
    model.score = saturate(ack.score);
    model.resetCdCost = saturate(ack.arena_cd_reset_cost_next_time);
    model.protectEndTime = fromNow(ack.arena_protection_time_left);
    // The flag is cleared as it is read, so one request opens the main page once. The values above
    // are set first, for the page to show.
    if (std::exchange(model.showMainOnSeasonReply, false))
        tell(Notify::SHOW_RANK_MAIN);
}

void QueryKingReardAckCMD::onSuccess(const QueryKingRewardAck& ack)
{
    constexpr int kRewardRows = 5;
    // Keeps the index within the top section's five rows: 4 seasons give 4, 5 start again at 0,
    // and 7 give 2.
    arena().kingRewardIndex = ack.king_cont_count % kRewardRows;
    tell(Notify::REFRESH_KING_REWARD);
}

void AreanResetCDAck::onSuccess(const ArenaCDResetAck& ack)
{
    proxy<PlayerProxy>().player().m_gold = ack.cur_glod;
    auto& model = arena();
    // An end time of now leaves no rest to wait for.
    model.challengeCdEndTime = static_cast<std::uint32_t>(now());
    model.resetCdCost = ack.arena_cd_reset_cost_next_time;
    tell(Notify::ARENA_CD_RESET_SUCCESS);
}

// The leading `::` picks the command class, as the message in qv_proto has the same name.
void ::ArenaCombatResultReportAck::onSuccess(const qv_proto::ArenaCombatResultReportAck& ack)
{
    auto& model = arena();
    model.score = saturate(ack.score);
    model.protectEndTime = fromNow(ack.arena_protection_time_left);
    engine::logInfo("Fought in the arena by another player: score {}, protected for {} s", model.score,
                    ack.arena_protection_time_left);
}

void ArenaOpponetListTimeOutCMD::execute(const mvc::Notification&)
{
    constexpr int kRetries = 2;
    engine::logInfo("ArenaOpponetListTimeOut, request again!");
    // The count lives in the command object and is not reset here: time-outs 1 and 2 ask again,
    // and from the third on the error is shown.
    if (++m_timeOuts <= kRetries) {
        NetRequest::sendArenaOpponentListtReq(false);
        return;
    }
    // Held at 3, so that further time-outs cannot overflow it.
    m_timeOuts = kRetries + 1;
    floatErrorText(ErrorRow::kNoAnswer);
}
