#pragma once

#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

namespace standin {

/// The lines of one table. A step counts at once, and the next must wait for its time.
struct Lines {
    std::map<int, int> stepByType;
    std::int64_t busyUntil = 0;

    int secondsLeft(const Call& call) const { return secondsUntil(call, busyUntil); }
    void fields(Archive& archive) { archive("steps", stepByType)("busyUntil", busyUntil); }
};

/// The player's character; its aura is the ferocious mien that the element rolls and the guild shop take.
struct Leader {
    static constexpr auto kName = "character";

    Lines training;
    Lines skills{{{0, 101}, {2, 301}, {4, 501}}};
    int aura = 500;
    std::array<int, 3> elements{430, 415, 405};
    std::array<int, 3> change{};

    void fields(Archive& archive)
    {
        archive("training", training)("skills", skills)("aura", aura)("elements", elements)("change", change);
    }
};

/// What the lists, fights and the character screen show as a player's cultivation: ten for each level of the player,
/// and the levels of the training steps taken.
int cultivationOf(const Call& call, const Account& player);

} // namespace standin
