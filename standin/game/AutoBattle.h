#pragma once

#include "proto/combat.h"
#include "standin/game/Call.h"

#include <array>
#include <vector>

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

/// Fights until a hero falls, and leaves both armies with their wounds. Cards act in the order of their speed and
/// shield their hero for as long as one stands. An attacker who runs out of time has lost.
BattleReport fightOut(TableSet& tables, Army& attacker, Army& defender, std::uint32_t seed);

} // namespace standin
