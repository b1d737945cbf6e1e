#pragma once

// The records of the nation war that the player model keeps, so that they outlast the war's screens.

#include "proto/nation_fight.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// One member of the player's own nation on the war's field, as the kick list shows him.
struct MemberInfo {
    std::uint64_t id = 0;
    std::string name; ///< at most 49 bytes
    std::uint16_t level = 0;
    std::int32_t avatar = 0;
    std::int32_t gearScore = 0;
    std::uint64_t damage = 0;
    std::int32_t offlineSecond = 0; ///< 0 while online
    std::uint8_t selected = 0;      ///< marked for removal
    std::uint8_t title = 0;         ///< one of `NationTitle`
};

/// The offices of a nation; the three holders may remove members from the war.
enum NationTitle : std::uint8_t { kNoTitle = 0, kGeneral = 1, kPrimeMinister = 2, kKing = 3 };

/// One nation's row of the war's score ranking.
struct NationJifen {
    std::uint8_t nation = 0;
    std::int32_t score = 0;
    std::uint8_t rank = 0; ///< dense, from 1
    std::uint8_t flagCount = 0;
};

struct WarPoint {
    float x = 0;
    float y = 0;
    bool operator==(const WarPoint&) const = default;
};

/// Where a player on the war's map stood by the latest state of the field and by the one before.
struct WarTrack {
    WarPoint current, previous;
    bool moved = false; ///< whether a state before the latest had placed him
};
