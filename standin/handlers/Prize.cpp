// The reward centre: the day's activity rewards, which the day's logins reach, and the growth rewards, which the
// player's level and top-ups reach. Both are chains of rewards, of which the client lists one link at a time.

#include "proto/Codes.h"
#include "proto/login.h"
#include "proto/reward.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

#include <set>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kAlreadyTaken = 11601, kNotReached = 11602;
constexpr int kLogins = 7, kLevel = 1, kTopUp = 2;

struct DailyRewards {
    static constexpr auto kName = "dailyRewards";
    std::int64_t day = 0; ///< since 1970
    int logins = 0;
    std::set<int> taken;
    void fields(Archive& archive) { archive("day", day)("logins", logins)("taken", taken); }
};

struct GrowthRewards {
    static constexpr auto kName = "growthRewards";
    std::set<int> taken;
    void fields(Archive& archive) { archive("taken", taken); }
};

/// The day's state, begun afresh on a new day with this login.
DailyRewards& dailyOf(Call& call)
{
    auto& daily = call.state<DailyRewards>();
    if (daily.day != today(call))
        daily = {.day = today(call), .logins = 1};
    return daily;
}

/// A login counts once more on a day that an earlier call has begun; the first of the day begins it.
void countLogin(Call& call, ActorLoginAck&)
{
    const bool begun = call.state<DailyRewards>().day == today(call);
    DailyRewards& daily = dailyOf(call);
    if (begun)
        ++daily.logins;
}

/// Reward n is bit n - 1. The client reads as many bytes as the count says, so they cover every reward of the table,
/// taken or not.
template <class Row, std::size_t N>
std::int32_t writeTaken(const Call& call, const std::set<int>& taken, std::uint8_t (&bits)[N])
{
    for (const int id : taken)
        if (id >= 1 && (id - 1) / 8 < static_cast<int>(N))
            bits[(id - 1) / 8] |= static_cast<std::uint8_t>(1 << (id - 1) % 8);
    std::int64_t highest = 1;
    for (const Row& row : call.tables.table<Row>())
        highest = std::max<std::int64_t>(highest, row.id);
    return static_cast<std::int32_t>(std::min<std::int64_t>((highest - 1) / 8 + 1, N));
}

/// A link of a chain is claimed after the one before it.
void requireClaimable(const std::set<int>& taken, int id, std::uint32_t required)
{
    require(!taken.contains(id), kAlreadyTaken);
    require(required == 0 || taken.contains(static_cast<int>(required)), kNotReached);
}

void listDaily(Call& call, const GetEverydayActivityRewardListReq&, GetEverydayActivityRewardListAck& ack)
{
    const auto& daily = dailyOf(call);
    ack.reward_group_count = writeTaken<qv_res::ActivityReward>(call, daily.taken, ack.reward_group);
    ack.login_count = static_cast<std::uint16_t>(daily.logins);
    ack.query_date = static_cast<std::int32_t>(call.now);
}

void claimDaily(Call& call, const GetEverydayActivityRewardReq& request, GetEverydayActivityRewardAck& ack)
{
    auto& daily = dailyOf(call);
    const auto& row = rowOf<qv_res::ActivityReward>(call, request.reward_id);
    requireClaimable(daily.taken, row.id, row.reward_required);
    // Only the day's logins are counted here; other conditions are the client's to judge.
    require(row.cond_type1 != kLogins || static_cast<std::uint32_t>(daily.logins) >= row.cond_param1, kNotReached);
    daily.taken.insert(static_cast<int>(row.id));

    ack.reward_id = request.reward_id;
    GoodsMiniInfo& reward = ack.goods;
    if (row.reward_goods_type == GOODS_KIND_CARD) {
        reward.goods_type = REWARD_CARD;
        for (int left = row.reward_goods_count; left > 0; --left)
            if (CardMiniInfo* slot = reward.goods_union.card.add_card())
                *slot = miniInfoOf(call.account.addCard(row.reward_goods_ptt_id));
        return;
    }
    call.account.grant(row.reward_goods_type, row.reward_goods_ptt_id, row.reward_goods_count);
    reward.goods_type = REWARD_NORMAL;
    reward.goods_union.normal = {.item_type = row.reward_goods_type,
                                 .item_ptt_id = row.reward_goods_ptt_id,
                                 .item_count = row.reward_goods_count};
}

void listGrowth(Call& call, const GetGrowthRewardListReq&, GetGrowthRewardListAck& ack)
{
    ack.reward_group_count =
        writeTaken<qv_res::GrowthReward>(call, call.state<GrowthRewards>().taken, ack.reward_group);
    ack.recharge_count = static_cast<std::int32_t>(call.account.actor.topupTotal);
}

void claimGrowth(Call& call, const GetGrowthRewardReq& request, GetGrowthRewardAck& ack)
{
    auto& growth = call.state<GrowthRewards>();
    const auto& row = rowOf<qv_res::GrowthReward>(call, static_cast<int>(request.reward_id));
    requireClaimable(growth.taken, static_cast<int>(row.id), row.reward_required);
    const Actor& actor = call.account.actor;
    require(row.cond_type1 != kLevel || static_cast<std::uint32_t>(actor.level) >= row.cond_param1, kNotReached);
    require(row.cond_type1 != kTopUp || actor.topupTotal >= row.cond_param1, kNotReached);
    growth.taken.insert(static_cast<int>(row.id));

    ack.reward_id = request.reward_id;
    call.account.grant(row.reward_goods_type, row.reward_goods_ptt_id, row.reward_goods_count, &ack.goods);
}

const Feature kPrize("prize", [](Routes& on) {
    on.arrangement("three_logins_today", [](Call& call) { dailyOf(call).logins = 3; });
    on.fill(countLogin);
    on.request(listDaily);
    on.request(claimDaily);
    on.request(listGrowth);
    on.request(claimGrowth);
});

} // namespace
} // namespace standin
