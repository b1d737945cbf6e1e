/*
 * Fights two armies out without input and records each turn as an action with its effects.
 * fightOut builds a Battle on the caller's armies, which change in place, and run plays rounds
 * until a hero falls or a limit is reached. A stunned card loses its turn, one with full anger
 * uses its skill, others attack, and a card with no foe left strikes the enemy hero. Effects go to
 * the action opened last, so begin must come before add. All chance comes from one seeded
 * generator, so the order of the draws is part of the result.
 */
#include "standin/game/AutoBattle.h"

#include "proto/Codes.h"
#include "res/table/SkillPlaces.h"
#include "res/table/TableSet.h"

#include <algorithm>
#include <numeric>

using namespace qv_proto;

namespace standin {
namespace {

// Positions 0 to 6 are the attacker's cards and 7 to 13 the defender's; the heroes follow at 14
// and 15.
constexpr int kCardCount = 2 * Army::kSize;
constexpr int kAttackerHero = 14, kDefenderHero = 15;
// Thirty rounds of fourteen turns would make 420 actions, so a long fight can end here before it
// reaches kMaxRounds.
constexpr std::size_t kMaxActions = 290;
constexpr int kMaxRounds = 30;

// Rows of the skill table, and its way of saying whom a skill heals.
constexpr int kPlainAttack = 1, kShakeOff = 2, kCommand = 3, kThrow = 5;
constexpr int kHealsSeveral = 106;
constexpr std::size_t kSeveral = 3;

constexpr int kFullAnger = 100, kAngerPerAttack = 50;
constexpr int kMissChance = 6, kBlockChance = 10, kCriticalChance = 15, kStunChance = 25;
constexpr std::int16_t kFrozen = 6, kBanished = 7, kAttackBuff = 1;
constexpr int kCommandRounds = 2;

class Battle {
public:
    Battle(TableSet& tables, Army& attacker, Army& defender, std::uint32_t seed)
        : m_tables(tables), m_armies{&attacker, &defender}, m_random(seed)
    {}

    BattleReport run()
    {
        for (m_round = 1; m_round <= kMaxRounds && !isOver(); ++m_round) {
            if (m_round == 1 || m_round == 1 + kCommandRounds)
                for (const int side : {0, 1})
                    command(side, m_round == 1);
            // The order is fixed once a round, but a card may fall before its turn comes, so
            // whether it stands is asked again just before it acts.
            for (const int pos : turnOrder())
                if (at(pos).stands() && !isOver())
                    takeTurn(pos);
        }
        announceNextActors();
        return {m_armies[1]->hero.hp_now <= 0, std::move(m_actions)};
    }

private:
    // For cards only: 14 / 7 gives 2, which is no side, so a hero's position must not be passed
    // here or to `at`.
    static int sideOf(int pos) { return pos / Army::kSize; }
    static int heroOf(int side) { return side == 0 ? kAttackerHero : kDefenderHero; }
    Fighter& at(int pos) { return m_armies[sideOf(pos)]->fighters[pos % Army::kSize]; }

    bool isOver() const
    {
        return m_armies[0]->hero.hp_now <= 0 || m_armies[1]->hero.hp_now <= 0 || m_actions.size() >= kMaxActions;
    }

    std::vector<int> standing(int side)
    {
        std::vector<int> positions;
        for (int pos = side * Army::kSize; pos < (side + 1) * Army::kSize; ++pos)
            if (at(pos).stands())
                positions.push_back(pos);
        return positions;
    }

    std::array<int, kCardCount> turnOrder()
    {
        std::array<int, kCardCount> order{};
        std::iota(order.begin(), order.end(), 0);
        // The sort is stable, so at equal speed the attacker's cards go first. Empty positions
        // stay in the list and are passed over by run.
        std::ranges::stable_sort(order, std::greater(), [this](int pos) { return +at(pos).card.speed; });
        return order;
    }

    void begin(int caster, int skill)
    {
        SkillResult& action = m_actions.emplace_back();
        action.round = static_cast<std::uint8_t>(m_round);
        action.caster_pos = static_cast<std::uint8_t>(caster);
        action.skill_id = skill;
    }

    Effect& add(int target, EffectId id, int flags = 0)
    {
        SkillEffect& effect = *m_actions.back().add_skill_effects();
        effect.target_pos = static_cast<std::uint8_t>(target);
        effect.effect_id = static_cast<std::uint8_t>(id);
        effect.effect_bitmask = flags;
        return effect.effect;
    }

    /// A hero's leader skill strengthens its cards for the first rounds.
    void command(int side, bool begins)
    {
        const int skill = m_armies[side]->leaderSkill;
        if (skill == 0)
            return;
        begin(heroOf(side), begins ? kCommand : kShakeOff);
        if (begins)
            add(heroOf(side), EFFECT_CAST_LEADER_SKILL).castLeaderSkill.skill_id = skill;
        else
            add(heroOf(side), EFFECT_LEADER_SKILL_DISAPPEAR).leaderSkillDisappear.skill_id = skill;
        // These effects only report the buff. The stronger attack itself comes from damageOf,
        // which goes by the round number and the same kCommandRounds.
        for (const int pos : standing(side))
            add(pos, begins ? EFFECT_ADD_BUFF : EFFECT_REMOVE_BUFF).addBuff = {.buffId = kAttackBuff,
                                                                               .buffRound = kCommandRounds};
    }

    void takeTurn(int pos)
    {
        // Taking the entry out as it is read makes a stun cost one turn only. The lost turn brings
        // no anger.
        if (const auto stun = m_stunned.extract(pos)) {
            begin(pos, kShakeOff);
            add(pos, EFFECT_REMOVE_STATE).removeState.stateId = stun.mapped();
            return;
        }
        const std::vector<int> foes = standing(1 - sideOf(pos));
        const auto* skill = m_tables.table<qv_res::Skill>().find(at(pos).skill);
        if (foes.empty()) {
            begin(pos, kThrow);
            // Neither a roll nor defence counts here: an attack of 300 takes 600 from the hero.
            // Anger stays as it was.
            hurtHero(1 - sideOf(pos), 2 * at(pos).attack);
        } else if (skill && at(pos).card.anger >= kFullAnger) {
            // A card whose skill has no row in the table never gets here and goes on with plain
            // attacks, even at full anger.
            begin(pos, skill->id);
            skill->target == 0 ? heal(pos, *skill) : strikeWith(pos, *skill, struckBy(*skill, foes));
            changeAnger(pos, -kFullAnger);
        } else {
            begin(pos, kPlainAttack);
            attack(pos, foes.front());
            changeAnger(pos, kAngerPerAttack);
        }
    }

    // Rolls 90 to 110 percent of the attack, or up to 140 while a leader skill is in force, and
    // takes off half the defence. At least a quarter of the power gets through, and never less
    // than 1. With a power of 200, a defence of 100 leaves 150, and one of 400 leaves 50 rather
    // than 0.
    int damageOf(int pos, int target)
    {
        const bool commanded = m_round <= kCommandRounds && m_armies[sideOf(pos)]->leaderSkill != 0;
        const int power = at(pos).attack * m_random.between(90, commanded ? 140 : 110) / 100;
        return std::max({power - at(target).defence / 2, power / 4, 1});
    }

    void attack(int pos, int target)
    {
        const int damage = damageOf(pos, target);
        // Each chance is drawn only if the one before failed, so the real shares are 6 percent
        // missed, 9.4 blocked (10 percent of the remaining 94) and about 12.7 critical. A miss
        // still records an effect, with a damage of 0.
        if (m_random.chance(kMissChance)) {
            hurt(target, 0);
        } else if (m_random.chance(kBlockChance)) {
            // Of a damage of 100, a block lets 50 through and throws 25 back; an attacker with 10
            // hit points left takes 9.
            hurt(target, damage / 2, EFFECT_FLAG_BLOCKED);
            // A rebound never kills.
            if (const int rebound = std::min(damage / 4, at(pos).card.hp_now - 1); rebound > 0)
                hurt(pos, rebound, 0, EFFECT_BLOCK_REBOUND);
        } else if (m_random.chance(kCriticalChance)) {
            hurt(target, damage * 3 / 2, EFFECT_FLAG_CRITICAL);
        } else {
            hurt(target, damage);
        }
    }

    /// The standing foes, by their positions, that a skill strikes.
    static std::vector<int> struckBy(const qv_res::Skill& skill, const std::vector<int>& foes)
    {
        // placesStruck counts places from 0 within a side, so the side's first position, here 9 /
        // 7 * 7 = 7, is taken off and added again: foes at 8, 9 and 12 are passed as 1, 2 and 5.
        const int firstOfSide = foes.empty() ? 0 : foes.front() / Army::kSize * Army::kSize;
        std::vector<int> places;
        for (const int foe : foes)
            places.push_back(foe - firstOfSide);
        std::vector<int> struck = placesStruck(skill, places);
        for (int& place : struck)
            place += firstOfSide;
        return struck;
    }

    void strikeWith(int pos, const qv_res::Skill& skill, const std::vector<int>& foes)
    {
        const bool hitsSeveral = skill.target == qv_res::kSkillStrikesPattern;
        for (const int target : foes) {
            // Skills do not roll for a miss, a block or a critical hit. A damage of 200 with a
            // ratio of 0.5 becomes 300, and a graze takes 75 from the hero besides.
            const int damage = static_cast<int>(static_cast<float>(damageOf(pos, target)) * (1 + skill.damageAddRatio));
            hurt(target, damage);
            if (skill.penetrate > 0)
                grazeHero(target, EFFECT_ATTACK_PENETRATE, damage / 4);
            if (skill.sputtering > 0)
                grazeHero(target, EFFECT_ATTACK_SPUTTERING, damage / 4);
            // A card that has fallen or is already stunned is not drawn for, so a stun is neither
            // replaced nor prolonged. A slower foe can lose its turn in this same round.
            if (at(target).stands() && !m_stunned.contains(target) && m_random.chance(kStunChance))
                add(target, EFFECT_ADD_STATE).addState = {
                    .stateId = m_stunned[target] = hitsSeveral ? kFrozen : kBanished, .stateRound = 1};
        }
    }

    void heal(int pos, const qv_res::Skill& skill)
    {
        std::vector<int> allies = standing(sideOf(pos));
        // Sorts by hit points missing, not by share: 400 of 1000 (-600) comes before 10 of 100
        // (-90). The caster itself stands, so the list is not empty.
        std::ranges::stable_sort(allies, {}, [this](int ally) { return at(ally).card.hp_now - at(ally).card.hp_max; });
        allies.resize(std::min(allies.size(), alliesHealed(skill)));
        const int amount = static_cast<int>(static_cast<float>(at(pos).attack) * skill.recoverAddRatio);
        for (const int ally : allies) {
            CombatCard& card = at(ally).card;
            card.hp_now = std::min(card.hp_now + amount, +card.hp_max);
            add(ally, EFFECT_RECOVER).recover = amount;
        }
    }

    void hurt(int target, int damage, int flags = 0, EffectId id = EFFECT_ATTACK)
    {
        CombatCard& card = at(target).card;
        card.hp_now = std::max(card.hp_now - damage, 0);
        add(target, id, flags | (card.hp_now == 0 ? EFFECT_FLAG_DIES : 0)).attackEffect.damage = -damage;
    }

    /// What goes through or past a card to its hero, whom it never fells.
    void grazeHero(int card, EffectId id, int damage)
    {
        CombatPlayer& hero = m_armies[sideOf(card)]->hero;
        // A hero with 30 hit points loses at most 29, and one with 1 loses nothing and gets no
        // effect. The effect names the card, though the hero pays.
        damage = std::min(damage, hero.hp_now - 1);
        hero.hp_now -= damage;
        if (damage > 0)
            add(card, id).attackEffect.damage = -damage;
    }

    void hurtHero(int side, int damage)
    {
        CombatPlayer& hero = m_armies[side]->hero;
        hero.hp_now = std::max(hero.hp_now - damage, 0);
        add(heroOf(side), EFFECT_ATTACK_TO_LEADER, hero.hp_now == 0 ? EFFECT_FLAG_DIES : 0).attackToLeader.damage =
            -damage;
    }

    void changeAnger(int pos, int change)
    {
        CombatCard& card = at(pos).card;
        card.anger = std::clamp(card.anger + change, 0, kFullAnger);
        add(pos, EFFECT_ANGER).anger = change;
    }

    /// Each action names the card of either side that acts next; a hero's position stands for none.
    void announceNextActors()
    {
        std::array<std::uint8_t, 2> next{kAttackerHero, kDefenderHero};
        for (auto action = m_actions.rbegin(); action != m_actions.rend(); ++action) {
            // Walking backwards, an action is filled in before its own caster is noted, so it
            // names later actors only. For casters 3, 9 and 4 in that order, the last gets 14 and
            // 15, the middle one 4 and 15, and the first 4 and 9.
            action->next_att_pos = next[0];
            action->next_def_pos = next[1];
            if (action->caster_pos < kCardCount)
                next[sideOf(action->caster_pos)] = action->caster_pos;
        }
    }

    TableSet& m_tables;
    std::array<Army*, 2> m_armies;
    Random m_random;
    int m_round = 0;
    std::map<int, std::int16_t> m_stunned; ///< The state that costs the card at a position its next turn.
    std::vector<SkillResult> m_actions;
};

} // namespace

// Builds a card at full health. Its id stays 0, so stands() is false until the caller gives it
// one.
Fighter Fighter::of(const World& world, int templateId, int level, int percent)
{
    const auto found = world.cardTemplates.find(templateId);
    require(found != world.cardTemplates.end());
    const CardTemplate& definition = found->second;
    // The levels of a card lie in consecutive rows: a property_id of 500 at level 3 reads row 502.
    const auto* row = world.tables.table<qv_res::CardProperty>().find(definition.number("property_id") + level - 1);
    require(row != nullptr);

    Fighter fighter;
    fighter.card.ptt_id = templateId;
    // Whole-number division could leave nothing, as with 30 at 2 percent, and a card with 0 hit
    // points would not stand.
    fighter.card.hp_now = fighter.card.hp_max = std::max<int>(row->base_hp * percent / 100, 1);
    fighter.card.anger = definition.number("anger");
    fighter.card.speed = row->base_speed;
    fighter.attack = row->base_att * percent / 100;
    fighter.defence = row->base_def * percent / 100;
    fighter.skill = definition.number("skill");
    return fighter;
}

int Army::fallenCount() const
{
    return static_cast<int>(
        std::ranges::count_if(fighters, [](const Fighter& fighter) { return fighter.card.id && !fighter.stands(); }));
}

std::size_t alliesHealed(const qv_res::Skill& skill)
{
    return skill.selfRange == kHealsSeveral ? kSeveral : 1;
}

std::vector<int> placesStruck(const qv_res::Skill& skill, std::span<const int> standing)
{
    if (standing.empty())
        return {};
    const int target = standing.front();
    const auto pattern =
        skill.target == qv_res::kSkillStrikesPattern ? qv_res::skillPattern(skill.range) : std::nullopt;
    if (!pattern)
        return {target};
    std::vector<int> struck;
    // The result keeps the order of the pattern, and strikeWith draws its chances in that order.
    // Places where no card stands drop out.
    for (const int place : qv_res::placesAround(target, *pattern))
        if (std::ranges::find(standing, place) != standing.end())
            struck.push_back(place);
    return struck;
}

BattleReport fightOut(TableSet& tables, Army& attacker, Army& defender, std::uint32_t seed)
{
    return Battle(tables, attacker, defender, seed).run();
}

} // namespace standin
