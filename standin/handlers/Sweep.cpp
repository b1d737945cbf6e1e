// Sweeps: a level with three stars is won again every five minutes, and each round is pushed when it is due.

#include "proto/sweep.h"
#include "proto/login.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// The limit of 20 also keeps round numbers well inside the single byte in which they are sent.
constexpr int kRoundSeconds = 300, kMostRounds = 20, kSpeedUpPrice = 5;
// `begin` accepts values up to `kGold`, so a new kind has to go before it or that check has to
// change.
enum Lottery { kFree, kStone, kGold };
enum ReportType : std::uint8_t { kOneRound, kAllRounds };

// Three conditions share this record: no sweep (level 0), one that runs, and one that has ended
// but keeps its level and winnings until the client says it has seen them.
struct Sweep {
    static constexpr auto kName = "sweep";

    int level = 0; ///< 0 once the player has seen the end.
    int lottery = kFree;
    int total = 0;
    int done = 0; ///< With the round that could not be paid for.
    int stopReason = 0;
    // Moves on in fixed steps of 300 seconds rather than from the moment a round was played, so
    // late rounds do not push back the ones after them.
    std::int64_t nextRoundAt = 0;
    // Winnings of all rounds so far, each marked with its round so that `report` can pick out one
    // round or all of them.
    std::vector<TinyCard> cards{};
    std::vector<TinyEquipment> equipment{};

    bool isRunning() const { return done < total && stopReason == 0; }
    void fields(Archive& archive)
    {
        archive("level", level)("lottery", lottery)("total", total)("done", done)("stopReason", stopReason);
        archive("nextRoundAt", nextRoundAt)("cards", cards)("equipment", equipment);
    }
};

// Gives 0 when the round can be paid for, otherwise the refusal code of the first thing lacking,
// energy before the chest's price. It only looks; `playRound` does the spending.
int lackForRound(const Account& account, const qv_res::Plot& plot, int lottery)
{
    if (account.actor.energy < plot.tp)
        return refusal::kNoEnergy;
    if (lottery == kStone && account.stone() < plot.useStone)
        return refusal::kNoStone;
    return lottery == kGold && account.gold() < plot.useGold ? refusal::kNoGold : 0;
}

/// Every round wins the level's card; a paid chest adds a piece of equipment, and the golden one another card.
void playRound(Call& call, Sweep& sweep)
{
    Account& account = call.account;
    const qv_res::Plot& plot = rowOf<qv_res::Plot>(call, sweep.level);
    // Raised before the payment check, so rounds count from 1 and a round that fails is still
    // included.
    const auto round = static_cast<std::uint8_t>(++sweep.done);
    sweep.nextRoundAt += kRoundSeconds;
    // A code other than 0 ends the sweep through `isRunning`, and the round then neither costs nor
    // wins anything.
    sweep.stopReason = lackForRound(account, plot, sweep.lottery);
    if (sweep.stopReason != 0)
        return;
    const auto winCard = [&](int id) {
        sweep.cards.push_back({.ptt_id = id, .rid = account.addCard(id).id, .round = round});
    };

    account.spendEnergy(plot.tp);
    account.grant(GOODS_KIND_MONEY, MONEY_SILVER, plot.sliverGold);
    // Granted after the check above, so stone won in this round can help to qualify for the next
    // chest but not for this one.
    account.grant(GOODS_KIND_MONEY, MONEY_STONE, plot.treasure);
    call.gainExp(plot.exp);
    winCard(plot.card1);
    if (sweep.lottery == kFree)
        return;
    // Drawn from the whole equipment table, whatever the level.
    const int item = static_cast<int>(call.random.pick(call.tables.table<qv_res::EquipData>()).ptt_id);
    sweep.equipment.push_back({.ptt_id = item, .rid = account.addEquipment(item).id, .round = round});
    if (sweep.lottery == kStone)
        return account.pay(MONEY_STONE, plot.useStone);
    account.pay(MONEY_GOLD, plot.useGold);
    winCard(call.random.pick(call.tables.table<qv_res::MonsterCard>()).cardId);
}

/// `knownRounds` are those whose cards the client has already.
void report(Call& call, ReportType type, int knownRounds, GetCleanUpStatAck& ack)
{
    // `playRound` changes the sweep and this turns it into a message, so it has to run after the
    // round it tells of. The type chooses between the latest round and all of them.
    const auto& sweep = call.state<Sweep>();
    ack.stat_type = type;
    // Without a sweep there is no row of the level table to look up, so only the type is filled
    // in.
    if (sweep.level == 0)
        return;
    ack.total_round = static_cast<std::uint8_t>(sweep.total);
    ack.curr_round = static_cast<std::uint8_t>(sweep.done);
    ack.lottery_type = static_cast<std::uint8_t>(sweep.lottery);
    ack.gather_card_round = static_cast<std::uint16_t>(knownRounds);
    ack.is_running = sweep.isRunning();
    ack.stop_reason = sweep.stopReason;
    ack.next_combat_sec = sweep.isRunning() ? static_cast<std::int32_t>(sweep.nextRoundAt - call.now) : 0;

    const int firstRound = type == kAllRounds ? 1 : sweep.done;
    // Leaves out a last round that could not be paid for. With 5 rounds done and a stop, a full
    // report counts 5 - 1 + 0 = 4; before the first round it counts 0 - 1 + 1 = 0.
    const int roundsWon = sweep.done - firstRound + (sweep.stopReason == 0);
    const qv_res::Plot& plot = rowOf<qv_res::Plot>(call, sweep.level);
    ack.reward_silver = plot.sliverGold * roundsWon;
    ack.reward_stone = plot.treasure * roundsWon;
    ack.reward_exp = plot.exp * roundsWon;
    ack.reward_exp_multiple = 1;
    for (const TinyCard& card : sweep.cards)
        if (card.round >= firstRound)
            *ack.add_card_ids() = card;
    for (const TinyEquipment& item : sweep.equipment)
        if (item.round >= firstRound)
            *ack.add_equip_ids() = item;

    const Actor& actor = call.account.actor;
    ack.curr_level = actor.level;
    ack.curr_exp = actor.exp;
    ack.curr_energy = actor.energy;
    ack.curr_energy_max = actor.energyMax;
    ack.curr_silver = call.account.silver();
    ack.curr_stone = call.account.stone();
}

// Sets an alarm for the next round only; each alarm that plays a round sets the one after it,
// until the sweep no longer runs.
void awaitRound(Call& call, const Sweep& awaited)
{
    if (!awaited.isRunning())
        return;
    call.later(awaited.nextRoundAt, [](Call& due) {
        // The sweep may have been stopped or replaced since, or a second login may have set a second alarm.
        auto& sweep = due.state<Sweep>();
        // Whichever of two alarms comes first moves `nextRoundAt` on by 300 seconds, so the other
        // finds a time still ahead and does nothing.
        if (!sweep.isRunning() || sweep.nextRoundAt > due.now)
            return;
        playRound(due, sweep);
        report(due, kOneRound, sweep.done - 1, due.push<GetCleanUpStatAck>());
        awaitRound(due, sweep);
    });
}

void begin(Call& call, const CleanUpReq& request, CleanUpAck&)
{
    auto& sweep = call.state<Sweep>();
    // A sweep that has ended but has not been seen may be replaced; only a running one stands in
    // the way.
    require(!sweep.isRunning() && request.lottery_type <= kGold);
    require(request.combat_round >= 1 && request.combat_round <= kMostRounds);
    require(call.state<Conquests>().stars[request.stage_id] == kFullStars);
    // Fields not named here go back to their defaults, which clears the winnings, the count and
    // the stop reason of the sweep before. Nothing is charged yet: each round is paid for when it
    // is played.
    sweep = {.level = request.stage_id,
             .lottery = request.lottery_type,
             .total = request.combat_round,
             .nextRoundAt = call.now + kRoundSeconds};
    const int lack = lackForRound(call.account, rowOf<qv_res::Plot>(call, sweep.level), sweep.lottery);
    require(lack == 0, lack);
    awaitRound(call, sweep);
}

void speedUp(Call& call, const CleanUpBoostReq&, CleanUpBoostAck&)
{
    auto& sweep = call.state<Sweep>();
    require(sweep.isRunning());
    // Kept before the loop, since `playRound` raises `done` and the report must tell which rounds
    // the client had already.
    const int knownRounds = sweep.done;
    // With 8 of 20 rounds done the price is 12 * 5 = 60 gold. It is taken first, so the golden
    // chests of the remaining rounds are checked against what gold is left.
    call.account.pay(MONEY_GOLD, std::int64_t{sweep.total - sweep.done} * kSpeedUpPrice);
    // Each pass raises `done` or sets a stop reason, so the loop ends. The alarm still pending
    // then finds nothing running.
    while (sweep.isRunning())
        playRound(call, sweep);
    report(call, kAllRounds, knownRounds, call.push<GetCleanUpStatAck>());
}

/// The rounds that fell due while the server was off are pushed one after another.
void resume(Call& call, ActorLoginAck& ack)
{
    const auto& sweep = call.state<Sweep>();
    // A level together with a sweep that is not running tells the client that there is a result
    // still to be seen.
    ack.clean_up_stage_id = sweep.level;
    ack.clean_up_is_running = sweep.isRunning();
    awaitRound(call, sweep);
}

const Feature kSweep("sweep", [](Routes& on) {
    on.arrangement("vip", [](Call& call) { call.account.actor.vipLevel = 1; });

    on.request(begin);
    on.request(speedUp);
    on.request([](Call& call, const GetCleanUpStatReq&, GetCleanUpStatAck& ack) {
        // Passes `done` as the known rounds, so a client that asks is taken to have the cards of
        // all of them.
        report(call, kAllRounds, call.state<Sweep>().done, ack);
    });
    on.request([](Call& call, const StopCleanUpReq&, StopCleanUpAck& ack) {
        // Empties the sweep and answers with the rounds it had reached. What they won went to the
        // account as they were played, so nothing is lost with the record.
        ack.curr_round = static_cast<std::uint8_t>(std::exchange(call.state<Sweep>(), {}).done);
    });
    on.request([](Call& call, const HaveSeenCleanUpFinalResultReq&) {
        // Word of a seen result that arrives while a sweep runs is ignored, so it cannot wipe that
        // sweep.
        if (auto& sweep = call.state<Sweep>(); !sweep.isRunning())
            sweep = {};
    });
    on.fill(resume);
});

} // namespace
} // namespace standin
