#pragma once

#include "engine/base/Signal.h"

#include <cstdint>
#include <string>

namespace qv_res {
struct Character;
}

/// The player's own values. A battle also keeps one for each side's leader; a copy has no observers.
class PlayerVO {
public:
    int getLv() const { return m_lv; }
    /// At least 1. Every change but the first emits `levelChanged`.
    void setLv(int level);

    std::uint64_t m_actorId = 0;
    std::string m_name = "No login";
    int m_avatar = 11002; ///< An id of the character-image table.
    int m_isMale = 0;
    int m_exp = 0; ///< Within the level.

    std::int64_t m_silver = 0;
    std::int64_t m_stone = 0;
    std::int64_t m_gold = 0;
    std::int64_t m_guildCoin = 0;
    std::int64_t m_skyPearl = 0;
    std::int64_t m_landPearl = 0;
    std::int64_t m_spiritPearl = 0;

    int m_energy = 0;
    int m_energyMax = 0;
    int m_pkValue = 0;
    int m_pkValueMax = 0;

    // The leader's hit points, in a battle.
    int m_hpNow = 0;
    int m_hpMax = 0;

    // The campaign's progress as the login reply gave it.
    int m_dungeonState = 0;
    int m_dungeonId = 0;
    int m_stageId = 0;
    int m_combatId = 0; ///< The last one fought in that level.

    /// The row of the current level; null if the table has none.
    const qv_res::Character* m_levelRow = nullptr;
    /// Carries the new level less the old one.
    engine::Signal<int> levelChanged;

private:
    int m_lv = 0;
};
