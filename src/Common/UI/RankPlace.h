#pragma once

#include <array>

namespace engine {
class Node;
} // namespace engine

/// Shows a place of a ranking as the rank rows do: the medal of the first three places, else the place in the digit
/// pictures tagged 1 to 5 under `digits`, centred in it. A place of more than five digits shows as 99999; a place
/// below 1 shows neither.
void showRankPlace(const std::array<engine::Node*, 3>& medals, engine::Node& digits, int place);
