// The fights of both campaigns: their waves, the revive, and the chest that ends a won level.

#include "proto/dungeon.h"
#include "proto/login.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AutoBattle.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/Formation.h"
#include "standin/handlers/Rules.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

// Carries a level from its first wave to its chest, one request at a time, with the Expedition
// state holding everything between them. Each wave musters both armies, stores them with a seed
// and plays the combat out from there, so an undecided one can be told again with the same
// outcome. A last wave short of full stars may leave a decision open, which is settled by
// accepting, reviving or improving. Opening the chest ends the expedition, pays out and records
// the win in Conquests, which later fights read for best stars and first clears. The login reply
// tells where an unfinished level stands.
constexpr int kFirstClearTimes = 5; ///< What the map promises for a story level.
constexpr int kRevivePrice = 10;
constexpr int kAgateKeysPerGoldKey = 3;
// The strength passed to Fighter::of for ordinary monsters, and for those of a last wave that a
// script has made unbeatable.
constexpr int kMonsterPercent = 35, kOverwhelmingPercent = 1500;
constexpr int kHardLevel = 3; ///< From this difficulty on, the monsters' leader has a leader skill.
// Both armies' cards go into one list of the reply, so the monsters are numbered from a range of
// their own: the one in slot 2 is 1000000002.
constexpr std::uint64_t kFirstMonsterId = 1'000'000'000;
// decide refuses any type above kImprove, so kImprove has to stay the last of these.
enum Choice { kAccept, kRevive, kImprove };
/// What the login reply says of an unfinished level.
enum LoginState : std::uint8_t { kBetweenWaves, kChestWaits, kWinUndecided, kLossUndecided };

/// The level that is being fought.
struct Expedition {
    static constexpr auto kName = "expedition";

    int level = 0;  ///< 0 for none.
    int combat = 0; ///< The last one fought.
    bool won = false;
    bool undecided = false; ///< The player may still pay for a revive or a better grade.
    // Stays 0 until the last wave is won, so a value above 0 also means that the chest may be
    // opened.
    int stars = 0;
    // As the last combat left them. The next wave takes the team's wounds from here.
    Army team, monsters;
    // How the last combat began, from which it can be told again.
    Army teamBefore, monstersBefore;
    // Together with the two armies above it repeats the last combat exactly.
    std::uint32_t seed = 0;

    void fields(Archive& archive)
    {
        archive("level", level)("combat", combat)("won", won)("undecided", undecided)("stars", stars)("team", team)(
            "monsters", monsters)("teamBefore", teamBefore)("monstersBefore", monstersBefore)("seed", seed);
    }
};

/// How a script has tilted the next level.
struct Odds {
    static constexpr auto kName = "odds";

    // Stays set through the earlier waves and is used up by the last one.
    bool outmatched = false;    ///< Its last wave cannot be beaten without a revive.
    bool frailVanguard = false; ///< The team's first card sets out fallen.

    void fields(Archive& archive) { archive("outmatched", outmatched)("frailVanguard", frailVanguard); }
};

int bestStars(Call& call, int level)
{
    // Looked up without operator[], which would add an entry: grantFirstClear takes the mere
    // presence of a level as a win.
    const auto& stars = call.state<Conquests>().stars;
    return stars.contains(level) ? stars.at(level) : 0;
}

/// The card, or the friend's card that stands in for it.
Fighter enlist(Call& call, const Card& card)
{
    const auto lent = callReinforcement(call, card.id);
    Fighter fighter = lent ? Fighter::of(call, lent->ptt_id, lent->level) : Fighter::of(call, card.ptt_id, card.level);
    // A lent card fights under the friend's card id, while teamCard keeps the id of the player's
    // own card. Later waves and the revive find the fighter by teamCard, so it must not take the
    // lent id.
    fighter.card.id = lent ? lent->card_rid : card.id;
    fighter.teamCard = card.id;
    return fighter;
}

/// The team in the order asked for. Cards that fought in the level's earlier waves keep their wounds.
Army musterTeam(Call& call, const DungeonCombatReq& request, const Army& veterans)
{
    const Actor& actor = call.account.actor;
    const auto& character = rowOf<qv_res::Character>(call, actor.level);
    Army team;
    // A leader id of 0 marks a team that has not fought yet, as after the expedition is reset, and
    // only then does the hero start with full health.
    team.hero =
        veterans.hero.leader_id
            ? veterans.hero
            : CombatPlayer{.leader_id = actor.id, .level = actor.level, .hp_max = character.hp, .hp_now = character.hp};
    for (int slot = 0; slot < request.team_cards_count; ++slot) {
        const std::uint64_t id = request.team_cards[slot];
        if (id == 0)
            continue;
        const auto veteran = std::ranges::find(veterans.fighters, id, &Fighter::teamCard);
        team.fighters[slot] = veteran != veterans.fighters.end() ? *veteran : enlist(call, call.account.card(id));
    }
    team.leaderSkill = call.state<Formation>().leaderSkill;
    // Veterans come back as they were, the fallen included, so a team made up of fallen cards
    // alone is refused. fight relies on someone standing when it looks for the vanguard.
    require(std::ranges::any_of(team.fighters, &Fighter::stands));
    return team;
}

/// A row of the MonsterCharacter table.
int leaderOf(const qv_res::Plot& plot)
{
    constexpr int kGuardian = 1, kChief = 2, kFirstHenchman = 3, kHenchmen = 3;
    if (plot.isElite)
        return kGuardian;
    // The henchmen take turns by the plot's index: 1, 2, 3 and 4 give rows 3, 4, 5 and 3 again.
    return plot.link1 == 0 ? kChief : kFirstHenchman + (plot.index - 1) % kHenchmen;
}

Army musterMonsters(Call& call, const qv_res::Plot& plot, int combat)
{
    // The comparison comes first so that the flag is cleared only when the last wave is mustered.
    const bool overwhelming = combat == plot.endID && std::exchange(call.state<Odds>().outmatched, false);
    // At least 1, as a difficulty of 0 would leave the leader with no health.
    const int difficulty = std::max(+plot.difficulty, 1);

    Army monsters;
    monsters.hero.leader_id = leaderOf(plot);
    monsters.hero.level = difficulty;
    monsters.hero.hp_now = monsters.hero.hp_max = 300 * difficulty;
    if (difficulty >= kHardLevel)
        monsters.leaderSkill = call.random.pick(call.tables.table<qv_res::DominanceSkill>()).id;
    // One monster more for each step of difficulty and each wave: difficulty 2 in the third wave
    // gives 1 + 2 + 2 = 5, unless the army has fewer slots.
    const int count = std::min(1 + difficulty + combat - plot.startID, +Army::kSize);
    for (int slot = 0; slot < count; ++slot) {
        const auto& monster = call.random.pick(call.tables.table<qv_res::MonsterCard>());
        Fighter& fighter = monsters.fighters[slot];
        fighter = Fighter::of(call, monster.cardId, difficulty, overwhelming ? kOverwhelmingPercent : kMonsterPercent);
        fighter.card.id = kFirstMonsterId + slot;
        // The fighter is built from the card that the monster stands for, then named by its own
        // row in the monster table. Both ids are set after Fighter::of, whose result replaces the
        // whole fighter.
        fighter.card.ptt_id = monster.id;
    }
    return monsters;
}

/// Fights the last combat from its beginning, into the reply and into the expedition.
void tellCombat(Call& call, Expedition& run, DungeonCombatAck& ack)
{
    const qv_res::Plot& plot = rowOf<qv_res::Plot>(call, run.level);
    // The combat is fought on copies, so the armies kept from before it stay untouched and telling
    // it again gives the same report.
    run.team = run.teamBefore;
    run.monsters = run.monstersBefore;
    ack.atk_player = run.team.hero;
    ack.def_player = run.monsters.hero;
    // The cards go into the reply before fightOut runs, so it shows the health that they begin
    // with.
    for (const Army* army : {&run.team, &run.monsters})
        for (const Fighter& fighter : army->fighters)
            *ack.add_cards() = fighter.card;

    const BattleReport report = fightOut(call.tables, run.team, run.monsters, run.seed);
    for (const SkillResult& action : report.actions)
        *ack.add_skill_results() = action;

    const bool isLastWave = run.combat == plot.endID;
    ack.att_won = run.won = report.attackerWon;
    // Each fallen card costs a star, but a won last wave keeps at least one. An earlier wave gives
    // none even when won.
    ack.star = run.stars = run.won && isLastWave ? std::max(kFullStars - run.team.fallenCount(), 1) : 0;
    ack.already_full_star = bestStars(call, run.level) == kFullStars;
    ack.is_first_full_star = run.stars == kFullStars && !ack.already_full_star;
    // A lost last wave has 0 stars and so is open to a revive as well. Elite levels and levels
    // already won with full stars get no such offer.
    run.undecided = isLastWave && !plot.isElite && run.stars < kFullStars && !ack.already_full_star;
    ack.revive_cost_gold = kRevivePrice;
    ack.energy = call.account.actor.energy;
    ack.dungeon_id = plot.dramaID;
    ack.stage_id = run.level;
    ack.combat_id = run.combat;
}

void grantFirstClear(Call& call, const qv_res::Plot& plot, DungeonCombatAck& ack)
{
    const Conquests& conquests = call.state<Conquests>();
    // A story win is entered in one map and an elite win in the other, both by recordConquest when
    // the chest is opened. An entry in either rules out the card.
    if (plot.cardID == 0 || conquests.stars.contains(plot.id) || conquests.eliteWins.contains(plot.id))
        return;
    ack.is_fd = true;
    *ack.add_fd_reward_cards() = call.account.addCard(plot.cardID);
}

void fight(Call& call, const DungeonCombatReq& request, DungeonCombatAck& ack)
{
    const qv_res::Plot& plot = rowOf<qv_res::Plot>(call, request.stage_id);
    require(request.dungeon_id == plot.dramaID && request.combat_id <= plot.endID);
    auto& run = call.state<Expedition>();
    // After a won combat 4 only 5 goes on with the level; after a lost 4 that was revived, only 4
    // again. An open decision must be settled first.
    const bool goesOn = run.level == plot.id && run.team.hero.hp_now > 0 && !run.undecided &&
                        request.combat_id == run.combat + (run.won ? 1 : 0);
    if (!goesOn) {
        // Anything else starts the level anew, which is possible only at its first wave. The
        // energy is paid here, so later waves of the same run cost none.
        require(request.combat_id == plot.startID);
        call.account.spendEnergy(plot.tp);
        run = {};
    }

    // run.team must still hold the previous wave's outcome here, since the wounds come from it;
    // tellCombat overwrites it below. After a reset it is empty and each card is enlisted fresh.
    run.teamBefore = musterTeam(call, request, run.team);
    // Felled in teamBefore, not in run.team, so that the card is also down when the combat is told
    // again.
    if (std::exchange(call.state<Odds>().frailVanguard, false))
        std::ranges::find_if(run.teamBefore.fighters, &Fighter::stands)->card.hp_now = 0;
    run.monstersBefore = musterMonsters(call, plot, request.combat_id);
    run.level = plot.id;
    run.combat = request.combat_id;
    run.seed = call.random.between(0, 1'000'000);
    tellCombat(call, run, ack);

    if (run.stars > 0)
        grantFirstClear(call, plot, ack);
    // A loss without an offer ends the expedition, and the next attempt pays energy again.
    if (!run.won && !run.undecided)
        run = {};
}

void decide(Call& call, const DungeonCombatReviveReq& request, DungeonCombatReviveAck& ack)
{
    auto& run = call.state<Expedition>();
    // A better grade can be bought only for a won last wave, as no other has stars.
    require(run.level != 0 && request.type <= kImprove && (request.type != kImprove || run.stars > 0));
    run.undecided = false;
    ack.type = request.type;
    if (request.type == kAccept) {
        // An accepted loss ends the run. An accepted win keeps its stars, and the chest can be
        // opened.
        if (!run.won)
            run = {};
        return;
    }
    call.account.pay(MONEY_GOLD, kRevivePrice);
    ack.cost_gold = kRevivePrice;
    ack.gold = static_cast<std::int32_t>(call.account.gold());
    // Improving only adds the full stars; the team is then revived just as for kRevive.
    if (request.type == kImprove)
        run.stars = kFullStars;
    // fight goes on with a level only if the hero has health left.
    run.team.hero.hp_now = run.team.hero.hp_max;
    // The cards may have been dragged to other slots since the wave.
    for (std::size_t slot = 0; slot < call.account.team.size(); ++slot) {
        // Matched by teamCard, because a lent fighter's own card id is not in the account's team.
        const auto fighter = std::ranges::find(run.team.fighters, call.account.team[slot], &Fighter::teamCard);
        if (fighter == run.team.fighters.end())
            continue;
        CombatCard& card = fighter->card;
        // Only the fallen are restored; a card that still stands keeps its wounds. The id test
        // leaves out empty slots.
        if (card.id != 0 && card.hp_now <= 0) {
            card.hp_now = card.hp_max;
            ack.revive_cards[ack.revive_count++] = card.id;
        }
        ack.cards[slot] = card;
    }
}

void payWithKeys(Account& account, int chest)
{
    // A medium chest takes an agate key. Otherwise a gold key goes first, and three agate keys
    // replace it when there is none.
    if (chest == DUNGEON_LOTTERY_MEDIUM)
        account.spend(GOODS_KIND_ITEM, kAgateKey, 1);
    else if (account.items(kGoldKey) > 0)
        account.spend(GOODS_KIND_ITEM, kGoldKey, 1);
    else
        account.spend(GOODS_KIND_ITEM, kAgateKey, kAgateKeysPerGoldKey);
}

void payForChest(Call& call, const qv_res::Plot& plot, int chest)
{
    if (chest == DUNGEON_LOTTERY_FREE)
        return;
    const int cheaper = plot.isElite ? DUNGEON_LOTTERY_MEDIUM : DUNGEON_LOTTERY_SMALL;
    // An elite level offers medium and large, a story level small and medium. This counts on the
    // chest types being numbered by grade, as fillChest does too.
    require(chest == cheaper || chest == cheaper + 1);
    // The first large chest costs nothing. The flag is touched only when a large chest is chosen,
    // so other chests do not use up the free one.
    if (chest == DUNGEON_LOTTERY_LARGE && !std::exchange(call.state<Conquests>().usedFreeLargeChest, true))
        return;
    if (plot.isKeyOpen)
        payWithKeys(call.account, chest);
    else if (chest == DUNGEON_LOTTERY_SMALL)
        call.account.pay(MONEY_STONE, plot.useStone);
    else
        call.account.pay(MONEY_GOLD, chest == DUNGEON_LOTTERY_MEDIUM ? plot.useGold : plot.useBigGold);
}

/// The equipment that the campaign's drop lists hold, up to a story level: what a piece's window names as where it
/// drops.
std::vector<int> equipmentDroppedUpTo(const Call& call, int level)
{
    std::vector<int> pieces;
    for (const qv_res::GeneralLotteryGroup& group : call.tables.table<qv_res::GeneralLotteryGroup>()) {
        if (std::int64_t{group.group_id} > level)
            continue;
        // A row has six pairs of kind and id, and only those of equipment count. A piece that
        // several groups hold is listed once for each, which gives the pick more entries of it.
        for (const auto& [kind, id] : {std::pair{group.type1, group.ptt_id1},
                                       {group.type2, group.ptt_id2},
                                       {group.type3, group.ptt_id3},
                                       {group.type4, group.ptt_id4},
                                       {group.type5, group.ptt_id5},
                                       {group.type6, group.ptt_id6}})
            if (kind == GOODS_KIND_EQUIP)
                pieces.push_back(static_cast<int>(id));
    }
    return pieces;
}

/// A story level's chest holds a piece that the drop lists hold up to that level; an elite level's, one that they
/// hold up to the furthest story level won.
int chestEquipment(Call& call, const qv_res::Plot& plot)
{
    int level = plot.id;
    if (plot.isElite) {
        // Elite levels are not measured by their own id but by the highest story level with a
        // star. With none won the level stays 0.
        level = 0;
        for (const auto& [won, stars] : call.state<Conquests>().stars)
            if (stars > 0)
                level = std::max(level, won);
    }
    const std::vector<int> pieces = equipmentDroppedUpTo(call, level);
    // With no piece in the drop lists any equipment will do, as there would be nothing to pick
    // from.
    return pieces.empty() ? call.random.pick(call.tables.table<qv_res::EquipData>()).ptt_id : call.random.pick(pieces);
}

/// Each grade of chest holds what the one below it does, and more.
void fillChest(Call& call, const qv_res::Plot& plot, int chest, DungeonRewardAck& ack)
{
    Account& account = call.account;
    const auto anyCard = [&] { return call.random.pick(call.tables.table<qv_res::MonsterCard>()).cardId; };
    const auto anyEquipment = [&] { return call.random.pick(call.tables.table<qv_res::EquipData>()).ptt_id; };
    // Writes the reply and grants the goods in one step, so that the two cannot differ.
    const auto addCounted = [&](auto* entry, GoodsKind kind, int id) {
        entry->ptt_id = static_cast<std::uint16_t>(id);
        entry->count = 1;
        account.grant(kind, id, 1);
    };

    *ack.add_cards() = account.addCard(plot.card1 ? plot.card1 : anyCard());
    // The grades add up: a free chest has just the card above, a small one a card fragment too, a
    // medium one also a second card and a piece of equipment, and a large one an equipment
    // fragment and a scroll on top.
    if (chest >= DUNGEON_LOTTERY_SMALL)
        addCounted(ack.add_card_fragments(), GOODS_KIND_CARD_FRAGMENT, anyCard());
    if (chest >= DUNGEON_LOTTERY_MEDIUM) {
        *ack.add_cards() = account.addCard(anyCard());
        *ack.add_equipments() = account.addEquipment(chestEquipment(call, plot));
    }
    if (chest >= DUNGEON_LOTTERY_LARGE) {
        addCounted(ack.add_equip_fragments(), GOODS_KIND_EQUIP_FRAGMENT, anyEquipment());
        addCounted(ack.add_scrolls(), GOODS_KIND_SCROLL,
                   call.random.pick(call.tables.table<qv_res::ScrollData>()).ptt_id);
    }
}

void payWages(Call& call, const qv_res::Plot& plot, DungeonRewardAck& ack)
{
    Account& account = call.account;
    // Looks at the stars from before this win, so it must run ahead of recordConquest. A story
    // level worth 100 silver pays 500 the first time and 100 after that.
    const int times = !plot.isElite && bestStars(call, plot.id) == 0 ? kFirstClearTimes : 1;
    account.grant(GOODS_KIND_MONEY, MONEY_SILVER, ack.reward_silver = plot.sliverGold * times);
    account.grant(GOODS_KIND_MONEY, MONEY_STONE, ack.reward_stone = plot.treasure * times);
    ack.reward_exp_multiple = 1;
    // Noted before gainExp, which can raise the level, so that the reply has both the old and the
    // new one.
    ack.prev_level = account.actor.level;
    call.gainExp(ack.reward_exp = plot.exp * times);
}

void recordConquest(Call& call, const qv_res::Plot& plot, int stars, DungeonRewardAck& ack)
{
    auto& conquests = call.state<Conquests>();
    ack.star = static_cast<std::uint8_t>(stars);
    if (plot.isElite) {
        // Called before the day's counters below are raised.
        conquests.beginEliteDay(today(call));
        ++conquests.eliteWins[plot.id];
        ++conquests.eliteWinsToday[plot.id];
        ++conquests.eliteFightsToday;
        return;
    }
    // A first win creates the entry with 0 stars. Elite levels have returned by now, so they never
    // get one here.
    int& best = conquests.stars[plot.id];
    // Compared with the old best, so the gold comes only once, on first reaching full stars.
    if (stars == kFullStars && best < kFullStars)
        call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, ack.reward_gold = 5);
    // A poorer win later does not lower the record.
    best = std::max(best, stars);
}

void openChest(Call& call, const DungeonRewardReq& request, DungeonRewardAck& ack)
{
    // Taken out of the state at once, so the same win cannot open a second chest.
    const Expedition run = std::exchange(call.state<Expedition>(), {});
    require(run.level == request.stage_id && run.stars > 0);
    const qv_res::Plot& plot = rowOf<qv_res::Plot>(call, run.level);
    payForChest(call, plot, request.dungeon_lottery_type);
    fillChest(call, plot, request.dungeon_lottery_type, ack);
    // The wages depend on the level's earlier stars, so they are paid before the win is recorded.
    payWages(call, plot, ack);
    recordConquest(call, plot, run.stars, ack);

    // Read last, so the totals include the price of the chest, the wages and any level gained.
    const Account& account = call.account;
    ack.curr_level = account.actor.level;
    ack.curr_exp = account.actor.exp;
    ack.curr_gold = account.gold();
    ack.curr_silver = account.silver();
    ack.curr_stone = account.stone();
    ack.curr_energy = account.actor.energy;
    ack.curr_energy_max = account.actor.energyMax;
    ack.agate_key_count = static_cast<std::int32_t>(account.items(kAgateKey));
    ack.gold_key_count = static_cast<std::int32_t>(account.items(kGoldKey));
}

void describeExpedition(Call& call, ActorLoginAck& ack)
{
    const auto& run = call.state<Expedition>();
    // A revived team that has not fought again has no wave to resume.
    if (run.level == 0 || (!run.won && !run.undecided))
        return;
    ack.dungeon_id = rowOf<qv_res::Plot>(call, run.level).dramaID;
    ack.stage_id = run.level;
    ack.combat_id = run.combat;
    // An open decision goes before the rest, because a won last wave may have stars and still be
    // undecided. Once it is settled, stars tell a waiting chest from a won earlier wave.
    if (run.undecided)
        ack.state = run.won ? kWinUndecided : kLossUndecided;
    else
        ack.state = run.stars > 0 ? kChestWaits : kBetweenWaves;
}

void bringToBrinkOfLevel(Call& call)
{
    Actor& actor = call.account.actor;
    // One point short of the level's experience, so that the next gain completes it.
    actor.exp = call.tables.table<qv_res::Character>().find(actor.level)->xp - 1;
}

void benchAllButThree(Call& call)
{
    call.account.team.resize(3);
}

const Feature kFight("fight", [](Routes& on) {
    // These two only set a flag, which waits in Odds until a fight uses it up.
    on.arrangement("outmatched", [](Call& call) { call.state<Odds>().outmatched = true; });
    on.arrangement("frail_vanguard", [](Call& call) { call.state<Odds>().frailVanguard = true; });
    on.arrangement("about_to_level_up", bringToBrinkOfLevel);
    on.arrangement("short_handed", benchAllButThree);

    on.request(fight);
    on.request(decide);
    on.request(openChest);
    on.request([](Call& call, const GetLastDungeonCombatAckReq&, GetLastDungeonCombatAckAck& ack) {
        auto& run = call.state<Expedition>();
        // Only an undecided combat is told again, from its stored armies and seed; it costs no
        // energy and draws no new monsters.
        if (run.undecided)
            tellCombat(call, run, ack.last_dungeon_combat_ack);
        else
            ack.last_dungeon_combat_ack.result = refusal::kInvalid;
    });
    on.fill(describeExpedition);
});

} // namespace
} // namespace standin
