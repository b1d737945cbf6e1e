#pragma once

#include "standin/Feature.h"

namespace standin {

/// What each card wears, by card.
struct Wardrobe {
    static constexpr auto kName = "equipment";

    std::map<std::uint32_t, std::vector<std::uint32_t>> worn;

    void fields(Archive& archive) { archive("worn", worn); }
};

struct Statistics {
    int hp = 0;
    int attack = 0;
    int speed = 0;
    int defence = 0;

    Statistics& operator+=(const Statistics& other);
};

/// What a card of the player gains from what it wears: the values of its items, and the bonus that an item gives to the
/// cards that it names.
Statistics wornBonus(const Call& call, const Account& player, const Wardrobe& wardrobe, const qv_proto::Card& card);

} // namespace standin
