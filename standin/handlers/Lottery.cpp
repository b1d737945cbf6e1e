// The box lottery: two boards of boxes, broken one at a time for silver. A break holds with the day's chance; a failed
// one takes every won prize of the six boxes, or the last won of the nine. Collecting pays out the broken boxes.

#include "proto/event.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

#include <ctime>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kSmallGroup = 1, kLargeGroup = 2;
constexpr int kDaysPerWeek = 7;

struct Boards {
    static constexpr auto kName = "lottery";
    std::map<int, int> broken; ///< by group
    bool alwaysHolds = false;  ///< for a play script, in place of the day's chance
    bool nextFails = false;    ///< the same, once
    void fields(Archive& archive) { archive("broken", broken)("alwaysHolds", alwaysHolds)("nextFails", nextFails); }
};

int boxCountOf(int group)
{
    require(group == kSmallGroup || group == kLargeGroup);
    return group == kSmallGroup ? 6 : 9;
}

/// The row of the group for the weekday of the server's clock, which the client reads alike.
const qv_res::Market& rowOfTheDay(const Call& call, int group)
{
    const std::time_t now = call.now;
    std::tm calendar{};
    localtime_r(&now, &calendar);
    for (const qv_res::Market& row : call.tables.table<qv_res::Market>())
        if (row.group == group && row.weekday % kDaysPerWeek == calendar.tm_wday)
            return row;
    throw Refusal{refusal::kInvalid};
}

struct Prize {
    int kind, id, count;
};

Prize prizeOf(const qv_res::Market& row, int box)
{
    const std::array<Prize, 9> prizes{{{row.r1_item_type, row.r1_item_id, row.r1_item_num},
                                       {row.r2_item_type, row.r2_item_id, row.r2_item_num},
                                       {row.r3_item_type, row.r3_item_id, row.r3_item_num},
                                       {row.r4_item_type, row.r4_item_id, row.r4_item_num},
                                       {row.r5_item_type, row.r5_item_id, row.r5_item_num},
                                       {row.r6_item_type, row.r6_item_id, row.r6_item_num},
                                       {row.r7_item_type, row.r7_item_id, row.r7_item_num},
                                       {row.r8_item_type, row.r8_item_id, row.r8_item_num},
                                       {row.r9_item_type, row.r9_item_id, row.r9_item_num}}};
    return prizes.at(static_cast<std::size_t>(box - 1));
}

bool holds(Call& call, Boards& boards, const qv_res::Market& row)
{
    if (std::exchange(boards.nextFails, false))
        return false;
    return boards.alwaysHolds || call.random.chance(row.possibility);
}

void tell(Call& call, const QueryBazarInfoReq& request, QueryBazarInfoAck& ack)
{
    boxCountOf(request.group_id);
    ack.group_id = request.group_id;
    ack.pass_round = call.state<Boards>().broken[request.group_id];
    ack.server_time = static_cast<std::int32_t>(call.now);
}

void roll(Call& call, const BazarRollReq& request, BazarRollAck& ack)
{
    const int boxes = boxCountOf(request.group_id);
    auto& boards = call.state<Boards>();
    int& broken = boards.broken[request.group_id];
    // The error table's row 0 tells that every box is broken, but a result of 0 is a success.
    require(broken < boxes);
    const auto& row = rowOfTheDay(call, request.group_id);
    call.account.pay(MONEY_SILVER, row.money_num);
    const bool held = holds(call, boards, row);
    if (held)
        ++broken;
    else
        broken = request.group_id == kSmallGroup ? 0 : std::max(broken - 1, 0);
    ack.group_id = request.group_id;
    ack.curr_round = broken;
    ack.roll_result = held ? 1 : 0;
    ack.server_time = static_cast<std::int32_t>(call.now);
}

void collect(Call& call, const BazarGetRewardReq& request, BazarGetRewardAck& ack)
{
    boxCountOf(request.group_id);
    int& broken = call.state<Boards>().broken[request.group_id];
    require(broken > 0);
    const auto& row = rowOfTheDay(call, request.group_id);
    for (int box = 1; box <= broken; ++box) {
        const Prize prize = prizeOf(row, box);
        if (prize.kind == GOODS_KIND_CARD) {
            const Card& card = call.account.addCard(prize.id);
            if (RewardCard* made = ack.add_reward_card())
                *made = {.card_ptt_id = card.ptt_id, .card_id = card.id};
        } else if (prize.kind == GOODS_KIND_ITEM) {
            call.account.grant(prize.kind, prize.id, prize.count);
        }
    }
    ack.group_id = request.group_id;
    ack.curr_round = std::exchange(broken, 0);
    ack.server_time = static_cast<std::int32_t>(call.now);
}

const Feature kLottery("lottery", [](Routes& on) {
    on.request(tell);
    on.request(roll);
    on.request(collect);
    on.arrangement("lottery_boxes_hold", [](Call& call) { call.state<Boards>().alwaysHolds = true; });
    on.arrangement("lottery_box_fails", [](Call& call) { call.state<Boards>().nextFails = true; });
});

} // namespace
} // namespace standin
