#pragma once

#include "standin/Feature.h"

#include <set>

namespace standin {

/// The card gallery's collection: the templates of every card that the account has owned. A card that is given up
/// leaves its template here, and those that the account owns are added when the gallery asks.
struct Collection {
    static constexpr auto kName = "cardCollection";

    std::set<std::uint32_t> templates;

    void fields(Archive& archive) { archive("templates", templates); }
};

} // namespace standin
