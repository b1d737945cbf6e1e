#pragma once

#include "proto/combat.h"
#include "standin/game/Call.h"

#include <array>
#include <span>
#include <vector>

namespace qv_res {
struct Skill;
}

namespace standin {

struct Fighter {
    qv_proto::CombatCard card{}; ///< Its id is 0 for an empty position.
    std::uint64_t teamCard = 0;  ///< The card of the player's team that it is, or stands in for.
    int attack = 0;
    int defence = 0;
    int skill = 0; ///< Used at full anger.

    /// A card of the template at a level, with `percent` of its strength.
    static Fighter of(const World& world, int templateId, int level, int percent = 100);
    bool stands() const { return card.id != 0 && card.hp_now > 0; }
    void fields(Archive& archive)
    {
        archive("card", card)("teamCard", teamCard)("attack", attack)("defence", defence)("skill", skill);
    }
};

struct Army {
    static constexpr int kSize = 7;

    qv_proto::CombatPlayer hero{};
    int leaderSkill = 0; ///< A dominance skill, or 0.
    std::array<Fighter, kSize> fighters{};

    int fallenCount() const;
    void fields(Archive& archive) { archive("hero", hero)("leaderSkill", leaderSkill)("fighters", fighters); }
};

struct BattleReport {
    bool attackerWon = false;
    std::vector<qv_proto::SkillResult> actions; ///< As many as a reply holds, at most.
};

/// The places of the other side that a skill strikes, of those where a card stands (each 0 to 6, in order): its target,
/// the foremost, and for a skill that strikes a pattern the others that the pattern lights around it.
std::vector<int> placesStruck(const qv_res::Skill& skill, std::span<const int> standing);

/// How many of the most wounded cards of its side a skill that heals heals.
std::size_t alliesHealed(const qv_res::Skill& skill);

/// Fights until a hero falls, and leaves both armies with their wounds. Cards act in the order of their speed and
/// shield their hero for as long as one stands. An attacker who runs out of time has lost.
BattleReport fightOut(TableSet& tables, Army& attacker, Army& defender, std::uint32_t seed);

/// Fights the armies out into a record of a fight, as the replies and `CombatFlow` hold one: the heroes and the cards
/// as they start, the attacker's at positions 0 to 6, and the actions.
template <class Record>
BattleReport recordFight(TableSet& tables, Army& attacker, Army& defender, std::uint32_t seed, Record& record)
{
    record.atk_player = attacker.hero;
    if constexpr (requires { record.def_player; })
        record.def_player = defender.hero;
    for (int slot = 0; slot < Army::kSize; ++slot) {
        record.cards[slot] = attacker.fighters[slot].card;
        record.cards[Army::kSize + slot] = defender.fighters[slot].card;
    }
    record.cards_count = 2 * Army::kSize;
    BattleReport report = fightOut(tables, attacker, defender, seed);
    for (const qv_proto::SkillResult& action : report.actions)
        if (qv_proto::SkillResult* recorded = record.add_skill_results())
            *recorded = action;
    return report;
}

} // namespace standin
