// The world boss: one boss for the whole world, open for an hour from the first time anybody asks, which every
// account attacks with its team after a cool-down and which ranks them by the damage they dealt. An attack that deals
// nothing, as a newcomer's lone card felled before it strikes, neither earns a place nor is told among the blows.

#include "proto/boss.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AutoBattle.h"
#include "standin/handlers/Players.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

// Keeps one boss record shared by all players and answers six requests about it: status, the
// latest blow, buying off the wait, two views of the ranking, and the attack. Each handler gets
// the record through bossOf, which swaps an expired one for a fresh one, so nothing has to run
// when the hour ends. The attack changes hit points, attackers and latest blow together; the
// ranking is not stored but sorted anew from the attackers whenever a place is needed. Places
// count from 0 inside, with -1 for none.
constexpr int kWindowSeconds = 3600, kCooldownSeconds = 120, kBossId = 1, kBossGs = 50000;
constexpr std::uint32_t kBossHp = 2'000'000;
constexpr int kBossTemplate = 1062, kBossSlot = 3, kBossLevel = 60;
/// The element of the boss's card, fire. The wire counts from 1: gold, wood, water, fire, earth.
constexpr int kBossElement = 4;
// Ten buffs, the most allowed, cost 200 gold and double the attack: 100 + 10 * 10 = 200 percent.
constexpr int kResetPrice = 20, kBuffPrice = 20, kBuffPercent = 10, kMostBuffs = 10;
constexpr int kPageSize = 10, kSliceSize = 7;
enum Refused { kNotOpen = 13001, kCoolingDown = 13002, kBossDead = 13003, kTooManyBuffs = 13004 };
constexpr std::uint16_t kUnranked = 0xFFFF;

// One account's tally against the current boss. Hit points only go down within a record, so all
// damage in it adds up to at most kBossHp and fits the 32-bit fields of the answers.
struct Attacker {
    std::uint64_t rid = 0;
    std::int64_t damage = 0;
    int attacks = 0;
    std::int64_t nextAttackAt = 0;
    void fields(Archive& archive)
    {
        archive("rid", rid)("damage", damage)("attacks", attacks)("nextAttackAt", nextAttackAt);
    }
};

/// The one boss of the world.
struct WorldBoss {
    static constexpr auto kName = "worldBoss";
    // Zero marks a record that no one has opened yet; bossOf tests for it.
    std::int64_t startAt = 0;
    std::uint32_t hp = kBossHp;
    // Counts only blows that dealt damage, unlike Attacker::attacks, which also counts the
    // fruitless ones.
    int attackNum = 0;
    std::string lastAttacker;
    int lastDamage = 0;
    std::vector<Attacker> attackers; ///< in the order of their first attack
    void fields(Archive& archive)
    {
        archive("startAt", startAt)("hp", hp)("attackNum", attackNum)("lastAttacker", lastAttacker)(
            "lastDamage", lastDamage)("attackers", attackers);
    }
};

WorldBoss& bossOf(Call& call)
{
    WorldBoss& boss = call.shared<WorldBoss>();
    // Only time renews the boss: one that is killed stays at 0 hit points until its window ends.
    // Replacing the record also drops the attackers with their damage and cool-downs.
    if (boss.startAt == 0 || call.now >= boss.startAt + kWindowSeconds) {
        boss = WorldBoss{};
        // The start lies a minute back: a boss first asked for at 10000 starts at 9940 and closes
        // at 13540, so 3540 seconds remain.
        boss.startAt = call.now - 60;
    }
    return boss;
}

bool isOpen(const WorldBoss& boss, std::int64_t now)
{
    return now >= boss.startAt && now < boss.startAt + kWindowSeconds;
}

// The pointer leads into the attackers vector, so it is good only until an attacker is added or
// the record is replaced.
Attacker* attackerOf(WorldBoss& boss, std::uint64_t rid)
{
    const auto found = std::ranges::find(boss.attackers, rid, &Attacker::rid);
    return found != boss.attackers.end() ? &*found : nullptr;
}

/// Attackers who dealt damage, by damage, the first to reach a damage first.
std::vector<const Attacker*> ranking(const WorldBoss& boss)
{
    std::vector<const Attacker*> ranked;
    for (const Attacker& each : boss.attackers)
        if (each.damage > 0)
            ranked.push_back(&each);
    // The sort must be stable: equal damage keeps the order of the first attacks. Damages 500, 0,
    // 800, 500 give 800, the earlier 500, then the later 500; the 0 is left out.
    std::ranges::stable_sort(ranked, [](const Attacker* a, const Attacker* b) { return a->damage > b->damage; });
    return ranked;
}

// Counts from 0 and gives -1 both for an account that never attacked and for one whose attacks
// dealt nothing.
int placeOf(const WorldBoss& boss, std::uint64_t rid)
{
    const auto ranked = ranking(boss);
    const auto found = std::ranges::find(ranked, rid, &Attacker::rid);
    return found != ranked.end() ? static_cast<int>(found - ranked.begin()) : -1;
}

std::uint16_t wirePlace(int place)
{
    return place < 0 ? kUnranked : static_cast<std::uint16_t>(place);
}

void describeEntry(Call& call, const Attacker& attacker, GlobalBossRankItem& item)
{
    // If the account cannot be found, the entry still goes out with its damage, so the places
    // after it do not shift.
    if (const Account* player = call.other(attacker.rid))
        describePlayer(call, *player, item);
    item.damage = static_cast<std::int32_t>(attacker.damage);
}

void status(Call& call, const GlobalBossStatusReq&, GlobalBossStatusAck& ack)
{
    WorldBoss& boss = bossOf(call);
    const Attacker* own = attackerOf(boss, call.account.actor.id);
    ack.is_open = isOpen(boss, call.now) ? 1 : 0;
    ack.start_time = static_cast<std::int32_t>(boss.startAt);
    ack.cur_time = static_cast<std::int32_t>(call.now);
    ack.end_time = static_cast<std::int32_t>(boss.startAt + kWindowSeconds);
    // Sent as seconds still to wait, not as a time; a wait already over gives 0 instead of a
    // negative number.
    ack.next_attack = own ? static_cast<std::int32_t>(std::max<std::int64_t>(own->nextAttackAt - call.now, 0)) : 0;
    ack.boss_id = kBossId;
    ack.boss_gs = kBossGs;
    ack.boss_total_hp = kBossHp;
    ack.boss_curr_hp = boss.hp;
    ack.atk_count = own ? own->attacks : 0;
    ack.damage = own ? static_cast<std::int32_t>(own->damage) : 0;
    ack.boss_element = kBossElement;
    ack.reward_group = 1;
    ack.rank_one_reward_idx = 0;
}

void latestAttack(Call& call, const GlobalBossLatestAttackReq&, GlobalBossLatestAttackAck& ack)
{
    WorldBoss& boss = bossOf(call);
    // A world saved by an older stand-in may hold a blow of 0 as the latest: it is not told either.
    if (boss.lastDamage > 0) {
        ombrel_kbr::setText(ack.attacker, boss.lastAttacker);
        ack.attack_damage = boss.lastDamage;
        ack.attack_num = static_cast<std::uint16_t>(boss.attackNum);
    }
    // Includes attackers who dealt nothing, so it can exceed the length of the ranking.
    ack.attack_actor_num = static_cast<std::uint16_t>(boss.attackers.size());
    ack.boss_current_hp = boss.hp;
    ack.self_rank_idx = wirePlace(placeOf(boss, call.account.actor.id));
}

void resetCooldown(Call& call, const GlobalBossResetCDReq&, GlobalBossResetCDAck& ack)
{
    WorldBoss& boss = bossOf(call);
    Attacker* own = attackerOf(boss, call.account.actor.id);
    // Without a running cool-down there is nothing to buy, so the request is refused before any
    // gold is spent.
    require(own && own->nextAttackAt > call.now);
    call.account.spend(GOODS_KIND_MONEY, MONEY_GOLD, kResetPrice, refusal::kNoGold);
    own->nextAttackAt = call.now;
    ack.gold_cost = kResetPrice;
    ack.gold = call.account.gold();
}

void pageRank(Call& call, const GlobalBossPageRankReq& request, GlobalBossPageRankAck& ack)
{
    // Positions on the wire start at 1. A 0 would wrap around in the unsigned subtraction below.
    require(request.start_pos >= 1);
    WorldBoss& boss = bossOf(call);
    const auto ranked = ranking(boss);
    const int own = placeOf(boss, call.account.actor.id);
    const Attacker* mine = attackerOf(boss, call.account.actor.id);
    ack.damage = mine ? static_cast<std::int32_t>(mine->damage) : 0;
    ack.start_pos = request.start_pos;
    ack.total_count = static_cast<std::uint32_t>(ranked.size());
    ack.item_idx = -1;
    const int count = std::min<int>(request.count, kPageSize);
    for (std::size_t place = request.start_pos - 1U; place < ranked.size() && ack.item_num < count; ++place) {
        // The index is taken within the page, before item_num moves on: with start_pos 11 the page
        // begins at place 10, so an own place of 13 gives 3. It stays -1 when the player is on
        // another page.
        if (static_cast<int>(place) == own)
            ack.item_idx = ack.item_num;
        describeEntry(call, *ranked[place], ack.items[ack.item_num++]);
    }
}

void selfRank(Call& call, const GlobalBossSelfRankReq&, GlobalBossSelfRankAck& ack)
{
    WorldBoss& boss = bossOf(call);
    const auto ranked = ranking(boss);
    const int own = placeOf(boss, call.account.actor.id);
    ack.rank_idx = own;
    if (own < 0)
        return;
    // Puts the player in the middle where possible: place 10 gives places 7 to 13 and index 3. At
    // the top, place 1 gives 0 to 6 and index 1. At the bottom the slice gets shorter and does not
    // move up.
    const int first = std::max(0, own - kSliceSize / 2);
    for (int place = first; place < static_cast<int>(ranked.size()) && ack.item_num < kSliceSize; ++place)
        describeEntry(call, *ranked[place], ack.items[ack.item_num++]);
    ack.item_idx = static_cast<std::uint8_t>(own - first);
}

/// The boss's side: the boss alone in the middle, with the hit points it has left.
Army bossArmy(Call& call, std::uint32_t hp)
{
    Army army;
    army.hero = {.leader_id = 1, .level = 1, .hp_max = 1'000'000, .hp_now = 1'000'000};
    Fighter& boss = army.fighters[kBossSlot] = Fighter::of(call, kBossTemplate, kBossLevel);
    boss.card.id = 9'900'000;
    boss.card.ptt_id = kBossTemplate;
    // The fight starts from the shared hit points, which is how damage by one account carries over
    // to the next.
    boss.card.hp_max = boss.card.hp_now = static_cast<std::int32_t>(std::min<std::uint32_t>(hp, INT32_MAX));
    return army;
}

void attack(Call& call, const GlobalBossAttackReq& request, GlobalBossAttackAck& ack)
{
    WorldBoss& boss = bossOf(call);
    require(isOpen(boss, call.now), kNotOpen);
    require(boss.hp > 0, kBossDead);
    require(request.buff_count <= kMostBuffs, kTooManyBuffs);
    Attacker* own = attackerOf(boss, call.account.actor.id);
    // A newcomer has no entry and so no cool-down. All these checks come before the gold for the
    // buffs is spent.
    require(!own || own->nextAttackAt <= call.now, kCoolingDown);
    if (request.buff_count > 0)
        call.account.spend(GOODS_KIND_MONEY, MONEY_GOLD, std::int64_t{kBuffPrice} * request.buff_count,
                           refusal::kNoGold);

    Army team = armyOf(call, call.account);
    for (Fighter& fighter : team.fighters)
        fighter.attack = fighter.attack * (100 + kBuffPercent * request.buff_count) / 100;
    Army bossSide = bossArmy(call, boss.hp);
    recordFight(call.tables, team, bossSide, call.random.between(0, 1'000'000), ack);

    // Damage is read off the boss's card after the fight. Both clamps guard the unsigned
    // arithmetic: hit points below 0 count as 0, and a boss with more than before yields damage 0.
    // From 1000 down to 300 is 700, and a blow beyond the last point counts only what was left.
    const auto left = static_cast<std::uint32_t>(std::max(bossSide.fighters[kBossSlot].card.hp_now, 0));
    const std::uint32_t damage = boss.hp - std::min(left, boss.hp);
    boss.hp -= damage;
    // The entry is made only now, so a refused attack leaves none. Even a blow of 0 gets one,
    // because the cool-down is kept there.
    if (!own)
        own = &boss.attackers.emplace_back(Attacker{.rid = call.account.actor.id});
    own->damage += damage;
    ++own->attacks;
    own->nextAttackAt = call.now + kCooldownSeconds;
    if (damage > 0) {
        ++boss.attackNum;
        boss.lastAttacker = call.account.actor.name;
        boss.lastDamage = static_cast<int>(damage);
    }

    ack.total_hp = kBossHp;
    ack.current_hp = boss.hp;
    ack.boss_id = kBossId;
    ack.att_won = boss.hp == 0 ? 1 : 0;
    ack.damage = damage;
    ack.gold_cost = std::int64_t{kBuffPrice} * request.buff_count;
    ack.gold = call.account.gold();

    // Pushed after the tally has changed, so the total and place already include this blow.
    auto& standing = call.push<GlobalBossInstantRankAck>();
    standing.damage = static_cast<std::uint32_t>(own->damage);
    standing.self_rank_idx = wirePlace(placeOf(boss, call.account.actor.id));
}

const Feature kWorldBoss("worldBoss", [](Routes& on) {
    on.request(status);
    on.request(latestAttack);
    on.request(resetCooldown);
    on.request(pageRank);
    on.request(selfRank);
    on.request(attack);
    // A second attacker of another name, for a play between two players.
    on.arrangement("boss_rival", [](Call& call) { call.account.actor.name = "Bea"; });
});

} // namespace
} // namespace standin
