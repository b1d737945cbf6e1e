// Robbing other players of scroll fragments: whom a fragment can be taken from, the fight, the chances and tokens,
// the cool-down and the protection that a robbed player, or one who buys it, enjoys.

#include "proto/scroll.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AutoBattle.h"
#include "standin/handlers/Mail.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"
#include "standin/handlers/Scrolls.h"

using namespace qv_proto;

namespace standin {
namespace {

// Lets one player rob another of a scroll fragment. A client asks listOpponents for victims and
// describeTokens for its chances; rob then checks the target again, spends a chance, has fight
// play the two teams and, on a win, lets takeFragment move the goods. The shared state is
// Robberies, one per account: the robber's holds the chances and the cool-down, the victim's the
// protection. A theft also reaches into the victim's Syntheses, which the synthesis handlers use
// as well. Revenge runs the same fight but spends no chance and moves no goods.
constexpr int kFreeRobberiesPerDay = 5, kBuyableTokens = 10, kRobberyToken = 17, kScrollWard = 18;
constexpr int kCoolDownSeconds = 600, kResetPrice = 20;
constexpr int kRobbedProtectionSeconds = 2 * 3600;
// Taken from the reply's own array, so that listOpponents, which writes through add_oppo_actors
// without a check, stays within its room.
constexpr std::size_t kMostOpponents = std::size(ScrollRobberyQueryAck{}.oppo_actors);
// The numbers are kept in Robberies::nextOutcome and archived with the account, so renumbering
// them would change what a saved state means. 0 must stay the untilted fight, the field's default.
enum Outcome { kAsFought, kWon, kLost, kSlips };
enum Refused { kNoChances = 27001, kCoolingDown = 27002, kNotRobbable = 27003 };

// Only the count of free chances ends with the day. The cool-down and the protection are points in
// time and run on past midnight.
Robberies& robberiesOf(Call& call, const Account& whose)
{
    Robberies& robberies = call.stateOf<Robberies>(whose);
    if (robberies.day != today(call)) {
        robberies.day = today(call);
        robberies.freeUsed = 0;
    }
    return robberies;
}

// takeChance stops counting at the limit, so this runs from 5 down to 0 and fits the replies'
// unsigned byte.
int freeChances(Call& call)
{
    return kFreeRobberiesPerDay - robberiesOf(call, call.account).freeUsed;
}

/// Only fragments are robbed, and only those that the table says can be.
const qv_res::ScrollData& robbableFragment(const Call& call, std::uint32_t id)
{
    const auto& row = rowOf<qv_res::ScrollData>(call, static_cast<int>(id));
    require(row.is_scroll == 0 && row.robable != 0, kNotRobbable);
    return row;
}

// A protection is over in the very second it names. A player without a team is passed over, since
// there would be nobody to fight.
bool canBeRobbed(const Call& call, const Account& player, std::uint32_t fragment)
{
    return player.actor.id != call.account.actor.id &&
           player.count(GOODS_KIND_SCROLL, static_cast<int>(fragment)) > 0 &&
           call.readState<Robberies>(player).protectedUntil <= call.now && !player.team.empty();
}

void describeOpponent(const Call& call, const Account& player, ActorRankInfo& info)
{
    describePlayer(call, player, info);
    // The hit points are those the Character table gives for the player's level, not a sum over
    // the team.
    info.hp = rowOf<qv_res::Character>(call, player.actor.level).hp;
}

/// Up to five who hold the fragment and are not protected: those who play now first, then those nearest the player's
/// level.
void listOpponents(Call& call, const ScrollRobberyQueryReq& request, ScrollRobberyQueryAck& ack)
{
    // Called for its refusal alone; the row is not needed here.
    robbableFragment(call, request.scroll_ptt_id);
    std::vector<const Account*> found;
    for (const Account* player : call.everyone())
        if (canBeRobbed(call, *player, request.scroll_ptt_id))
            found.push_back(player);
    const int level = call.account.actor.level;
    // False sorts before true, hence the negation. For a player of level 20, one online at level
    // 26 has the key (false, 6) and comes before one offline at level 20 with (true, 0). The actor
    // id settles ties, so equal candidates keep one order.
    std::ranges::sort(found, {}, [&](const Account* player) {
        return std::tuple(!call.isOnline(*player), std::abs(player->actor.level - level), player->actor.id);
    });
    for (const Account* player : found | std::views::take(kMostOpponents))
        describeOpponent(call, *player, *ack.add_oppo_actors());
    ack.next_robable_time = static_cast<std::uint32_t>(secondsUntil(call, robberiesOf(call, call.account).nextRobTime));
}

void describeTokens(Call& call, const RobberyTokenQueryReq&, RobberyTokenQueryAck& ack)
{
    ack.count = static_cast<std::uint8_t>(freeChances(call));
    ack.buyable_token = kBuyableTokens;
    ack.next_robable_time = static_cast<std::uint32_t>(secondsUntil(call, robberiesOf(call, call.account).nextRobTime));
    ack.next_cd_reset_cost = kResetPrice;
    ack.item_token_count = static_cast<std::uint16_t>(call.account.items(kRobberyToken));
}

/// A free chance of the day, else a token of the bag.
void takeChance(Call& call)
{
    Robberies& own = robberiesOf(call, call.account);
    if (own.freeUsed < kFreeRobberiesPerDay)
        ++own.freeUsed;
    else
        call.account.spend(GOODS_KIND_ITEM, kRobberyToken, 1, kNoChances);
}

/// Tilts a fight that a script has decided: the loser's side falls at the first blows, the winner's takes them.
/// Fights the two teams into the flow; true if the robber won.
bool fight(Call& call, Account& robber, Account& victim, int outcome, CombatFlow& flow)
{
    // Both armies are built for this fight, and decide takes the side that is to win first. kSlips
    // counts as a win here; only rob tells it from kWon.
    Army attacker = armyOf(call, robber), defender = armyOf(call, victim);
    if (outcome == kLost)
        decide(defender, attacker);
    else if (outcome != kAsFought)
        decide(attacker, defender);
    for (int slot = 0; slot < Army::kSize; ++slot) {
        // The robber's fighters fill the first Army::kSize places, the victim's the places after
        // them.
        flow.cards_grow[slot] = growthOf(robber, attacker.fighters[slot]);
        flow.cards_grow[Army::kSize + slot] = growthOf(victim, defender.fighters[slot]);
    }
    return recordFight(call.tables, attacker, defender, static_cast<std::uint32_t>(call.now), flow).attackerWon;
}

/// The victim's syntheses that needed the fragment and can no longer be gathered fail.
std::vector<ScrollSynthesisInfo> breakSyntheses(Call& call, Account& victim, std::uint32_t fragment)
{
    std::vector<ScrollSynthesisInfo> broken;
    // Counts what the victim holds after the loss. With a recipe that needs 1, a victim who held 2
    // keeps the synthesis, as 1 < 1 is false; one who held 1 loses it. A synthesis whose recipe is
    // not in the table is left alone.
    const auto lacks = [&](const ScrollSynthesisInfo& synthesis) {
        const auto* recipe = call.tables.table<qv_res::EquipSynthesis>().find(static_cast<int>(synthesis.recipe_id));
        return recipe && std::ranges::any_of(recipe->synthesisMat, [&](const auto& material) {
                   return material.material1_id == fragment &&
                          victim.count(GOODS_KIND_SCROLL, static_cast<int>(fragment)) < material.material1_count;
               });
    };
    auto& running = call.stateOf<Syntheses>(victim).running;
    // Copied before the erasure, because the caller still has to name the broken ones to the
    // victim.
    std::ranges::copy_if(running, std::back_inserter(broken), lacks);
    std::erase_if(running, lacks);
    return broken;
}

/// The fragment changes hands, the victim is told and is safe for a while.
void takeFragment(Call& call, Account& victim, std::uint32_t fragment, ScrollRobberyAck& ack)
{
    // Must come before breakSyntheses, which compares the recipes with what the victim has left.
    victim.spend(GOODS_KIND_SCROLL, static_cast<int>(fragment), 1);
    call.account.grant(GOODS_KIND_SCROLL, static_cast<int>(fragment), 1);
    ack.robbed_scroll = {.ptt_id = static_cast<std::uint16_t>(fragment), .count = 1};
    Robberies& theirs = call.stateOf<Robberies>(victim);
    // Overwriting cannot shorten a protection: canBeRobbed let the robber through only because
    // none was running.
    theirs.protectedUntil = call.now + kRobbedProtectionSeconds;

    auto& notice = call.pushTo<ScrollRobberyNotifyAck>(victim);
    notice.robbed_scroll = ack.robbed_scroll;
    // Every broken synthesis is removed, but the notice names only as many as it has room for.
    for (const ScrollSynthesisInfo& broken : breakSyntheses(call, victim, fragment))
        if (notice.failed_synth_count < std::size(notice.failed_synth_info))
            *notice.add_failed_synth_info() = broken;
    notice.robbery_protection_time_left = kRobbedProtectionSeconds;
}

// All checks on the target and the cool-down stand before takeChance, so a refused request costs
// neither a free chance nor a token. The victim is tested again because the list the client chose
// from may be out of date.
void rob(Call& call, const ScrollRobberyReq& request, ScrollRobberyAck& ack)
{
    robbableFragment(call, request.scroll_ptt_id);
    Robberies& own = robberiesOf(call, call.account);
    require(own.nextRobTime <= call.now, kCoolingDown);
    Account* victim = call.other(request.actor_rid);
    require(victim && canBeRobbed(call, *victim, request.scroll_ptt_id), kNotRobbable);
    takeChance(call);

    // Reading the tilt also clears it, so a script's arrangement holds for one fight. A robbery
    // refused for want of chances has not used it up.
    const int outcome = std::exchange(own.nextOutcome, kAsFought);
    ack.won = fight(call, call.account, *victim, outcome, ack.combat_flow);
    // A win that slips moves nothing and gives the victim no protection; the battle is still
    // reported, with 0 for the fragment, and rob_result is 1 as after a defeat.
    if (ack.won && outcome != kSlips)
        takeFragment(call, *victim, request.scroll_ptt_id, ack);
    if (ack.won)
        reportLostBattle(call, *victim, BATTLE_REPORT_ROBBERY, call.account.actor.id,
                         outcome != kSlips ? request.scroll_ptt_id : 0);
    if (!ack.won || outcome == kSlips)
        ack.rob_result = 1;
    // Won or lost, the wait begins. A robbery at second 1000 sets 1600: at 1300 the queries tell
    // 300 seconds, and at 1600 rob passes again.
    own.nextRobTime = call.now + kCoolDownSeconds;
    ack.token_count = static_cast<std::uint8_t>(freeChances(call));
    ack.item_token_count = static_cast<std::uint16_t>(call.account.items(kRobberyToken));
    ack.self_cultivation = cultivationOf(call, call.account);
    ack.next_robable_time = kCoolDownSeconds;
}

void resetCoolDown(Call& call, const ResetRobberyCDReq&, ResetRobberyCDAck& ack)
{
    Robberies& own = robberiesOf(call, call.account);
    // Without a running cool-down the request is refused, so no gold is paid for nothing.
    require(own.nextRobTime > call.now);
    call.account.pay(MONEY_GOLD, kResetPrice);
    // The present second is enough, as rob accepts any time that is not later than now.
    own.nextRobTime = call.now;
    ack.gold = static_cast<std::uint64_t>(call.account.gold());
    ack.next_cd_reset_cost = kResetPrice;
}

/// The scroll list tells how long the protection lasts.
void tellProtection(Call& call, ListScrollsAck& ack)
{
    ack.robbery_protection_time_left =
        static_cast<std::uint64_t>(secondsUntil(call, robberiesOf(call, call.account).protectedUntil));
}

/// A fragment or two for robbers to find.
void hideFragments(Call& call)
{
    std::vector<int> robbable;
    for (const auto& row : call.tables.table<qv_res::ScrollData>())
        if (row.is_scroll == 0 && row.robable != 0)
            robbable.push_back(static_cast<int>(row.ptt_id));
    // pick needs at least one entry to choose from.
    if (robbable.empty())
        return;
    // Each draw is made anew, so both may give the same fragment.
    for (int i = call.random.between(1, 2); i > 0; --i)
        call.account.grant(GOODS_KIND_SCROLL, call.random.pick(robbable), 1);
}

const Feature kRobbery("scrollRobbery", [](Routes& on) {
    on.seededAccount(hideFragments);
    // A ward in the bag leads to the synthesis of scrolls.
    for (const char* name : {"scribe", "campaigner"})
        on.arrangement(name, [](Call& call) { call.account.grant(GOODS_KIND_ITEM, kScrollWard, 1); });
    for (const auto& [name, outcome] :
         {std::pair("robbery_won", kWon), {"robbery_lost", kLost}, {"robbery_slips", kSlips}})
        on.arrangement(name, [outcome](Call& call) { robberiesOf(call, call.account).nextOutcome = outcome; });
    // Going through robberiesOf first moves the state to today; otherwise the next call would see
    // an old day and set the count back to 0.
    on.arrangement("robbery_chances_spent",
                   [](Call& call) { robberiesOf(call, call.account).freeUsed = kFreeRobberiesPerDay; });
    // A VIP level that lets gold end the cool-down.
    on.arrangement("raider",
                   [](Call& call) { call.account.actor.vipLevel = std::max(call.account.actor.vipLevel, 2); });
    on.arrangement("robbery_cooling",
                   [](Call& call) { robberiesOf(call, call.account).nextRobTime = call.now + kCoolDownSeconds; });

    on.request(listOpponents);
    on.request(describeTokens);
    on.request(rob);
    on.request(resetCoolDown);
    on.fill(tellProtection);
});

} // namespace

std::int64_t protectFromRobbers(Call& call, std::int64_t seconds)
{
    Robberies& own = robberiesOf(call, call.account);
    // Adds to whichever is later, the running protection or now. At second 1000, 600 more seconds
    // turn an end of 1600 into 2200, and an end long past into 1600.
    own.protectedUntil = std::max(own.protectedUntil, call.now) + seconds;
    return seconds;
}

// Does not ask canBeRobbed, so a robber under protection can be fought too. The player takes the
// attacker's side, and a tilt arranged for the next robbery is used up here if revenge comes
// first.
void revengeRobbery(Call& call, std::uint64_t robberId, RobberyRevengeAck& ack)
{
    Account* robber = call.other(robberId);
    require(robber != nullptr && robber != &call.account, kNotRobbable);
    const int outcome = std::exchange(robberiesOf(call, call.account).nextOutcome, kAsFought);
    ack.won = fight(call, call.account, *robber, outcome, ack.combat_flow);
    describeOpponent(call, *robber, ack.oppo);
    ack.self_cultivation = cultivationOf(call, call.account);
    ack.token_count = static_cast<std::uint8_t>(freeChances(call));
    ack.rev_result = 1;
}

} // namespace standin
