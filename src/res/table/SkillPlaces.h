#pragma once

// The places of one side that a skill reaches. A side's seven places are a flower, as the formation and the fight lay
// them out: two at the front (0 and 1), three in the centre (2 to 4) and two at the back (5 and 6), each row set off by
// half a place from the next. A skill's window draws its pattern on seven cells of the same flower, whose middle cell
// is the skill's target, the foremost card that stands; the fight strikes the cards that stand where the pattern's
// cells fall around that target. So what the window shows is what the fight does.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace qv_res {

/// The `target` of a skill that strikes the places that its `range` lights around its target.
inline constexpr int kSkillStrikesPattern = 103;
inline constexpr int kPlacesPerSide = 7;
/// The cell of a pattern that stands for the target.
inline constexpr int kTargetCell = 3;

/// The cells that each `range` lights: "x" for a cell reached, "." for one not, in the order of the cells.
inline constexpr auto kSkillPatterns = std::to_array<std::string_view>(
    {"x.xx...", "...xx.x", "x.xxx.x", "xxxxxxx", ".x.x.x.", ".x.x.x.", ".x.x.x.", "x..x..x", "..xxx..", ".x.x...",
     "x..x...", "..xx...", "...xxx.", "...x.xx", "x..xx..", "..xx..x"});

/// The pattern of a range; none beyond the table.
constexpr std::optional<std::string_view> skillPattern(int range)
{
    if (range < 0 || range >= static_cast<int>(kSkillPatterns.size()))
        return std::nullopt;
    return kSkillPatterns[static_cast<std::size_t>(range)];
}

/// The places that a pattern reaches around a target, in the order of the places; a pattern about the middle place is
/// the pattern itself.
inline std::vector<int> placesAround(int target, std::string_view pattern)
{
    // Each place's column, in half places from the middle, and its row from the front; the cells of a pattern lie so.
    struct Spot {
        int column, row;
    };
    constexpr std::array<Spot, kPlacesPerSide> kSpots{{{-1, 0}, {1, 0}, {-2, 1}, {0, 1}, {2, 1}, {-1, 2}, {1, 2}}};
    const auto placeAt = [&](Spot spot) -> std::optional<int> {
        for (int place = 0; place < kPlacesPerSide; ++place)
            if (kSpots[place].column == spot.column && kSpots[place].row == spot.row)
                return place;
        return std::nullopt;
    };
    std::vector<int> places;
    if (target < 0 || target >= kPlacesPerSide)
        return places;
    const Spot middle = kSpots[kTargetCell], aim = kSpots[target];
    for (int place = 0; place < kPlacesPerSide; ++place) {
        for (int cell = 0; cell < kPlacesPerSide && cell < static_cast<int>(pattern.size()); ++cell) {
            const Spot spot{aim.column + kSpots[cell].column - middle.column, aim.row + kSpots[cell].row - middle.row};
            if (pattern[cell] == 'x' && placeAt(spot) == place)
                places.push_back(place);
        }
    }
    return places;
}

} // namespace qv_res
