/*
 * Turns the server's sweep reports into what the result table lists. splitIntoRounds() breaks a
 * report of all rounds into the form of single-round reports, so that gainsOf() can treat both
 * alike and make lines of money, experience and things from them.
 */
#include "Quest/Model/Sweep.h"

#include "Common/KbrResLoader/Config.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

#include <map>

using namespace qv_proto;

namespace Sweep {
namespace {

template <class Thing>
void copyRound(const auto& things, Report& round, Thing* (Report::*add)())
{
    for (const Thing& thing : things) {
        if (thing.round == round.curr_round)
            *(round.*add)() = thing;
    }
}

void addThings(std::vector<Gain>& gains, GoodsKind kind, const auto& things)
{
    std::map<int, std::int64_t> counts;
    for (const auto& thing : things) {
        if constexpr (requires { thing.count; })
            counts[thing.ptt_id] += thing.count;
        else
            ++counts[thing.ptt_id];
    }
    for (const auto& [id, count] : counts) {
        if (id >= 0)
            gains.push_back({kind, id, count});
    }
}

} // namespace

void requestFullReport()
{
    NetRequest::sendGetCleanUpStatReq(kFullReport, kMostRounds);
}

std::vector<Report> splitIntoRounds(const Report& full, int level)
{
    const auto* plot = configTable<qv_res::Plot>().find(level);
    // The round in which the sweep broke off brought nothing. With `curr_round` 4 and a stop
    // reason, 3 rounds are won and the fourth entry carries only the reason.
    const int won = full.curr_round - (full.stop_reason != 0);
    std::vector<Report> rounds(full.curr_round);
    for (int number = 0; Report & round : rounds) {
        round.total_round = full.total_round;
        round.curr_round = static_cast<std::uint8_t>(++number);
        if (number > won) {
            round.stop_reason = full.stop_reason;
            break;
        }
        round.reward_exp_multiple = full.reward_exp_multiple;
        // Without a row for the level, the total is shared out evenly and the remainder dropped:
        // 1000 silver over 3 rounds gives 333 each. `won` is at least 1 here, since the loop has
        // already left for any round beyond it.
        round.reward_silver = plot ? plot->sliverGold : full.reward_silver / won;
        round.reward_stone = plot ? plot->treasure : full.reward_stone / won;
        round.reward_exp = plot ? plot->exp : full.reward_exp / won;
        copyRound(full.each_card_ids(), round, &Report::add_card_ids);
        copyRound(full.each_equip_ids(), round, &Report::add_equip_ids);
        copyRound(full.each_equip_fragment_ids(), round, &Report::add_equip_fragment_ids);
        copyRound(full.each_scroll_ids(), round, &Report::add_scroll_ids);
    }
    return rounds;
}

std::vector<Gain> gainsOf(const Report& round)
{
    std::vector<Gain> gains{{GOODS_KIND_MONEY, MONEY_SILVER, round.reward_silver},
                            {GOODS_KIND_MONEY, MONEY_STONE, round.reward_stone},
                            {GOODS_KIND_MONEY, Gain::kExperience, round.reward_exp, round.reward_exp_multiple}};
    addThings(gains, GOODS_KIND_CARD, round.each_card_ids());
    addThings(gains, GOODS_KIND_EQUIP, round.each_equip_ids());
    addThings(gains, GOODS_KIND_EQUIP_FRAGMENT, round.each_equip_fragment_ids());
    addThings(gains, GOODS_KIND_SCROLL, round.each_scroll_ids());
    return gains;
}

} // namespace Sweep
