/*
 * Finds a name's position in a list by comparing shortened forms of both.
 */
#include "Common/Data/EnumConvert.h"

#include <algorithm>

int enum_convert::indexOfName(std::string_view text, std::span<const std::string_view> names)
{
    constexpr std::size_t kSignificantLength = 10;
    const auto significant = [](std::string_view name) { return name.substr(0, kSignificantLength); };

    // For blank text the search gives npos, and adding 1 wraps to 0, which leaves an empty name.
    const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t\n\v\f\r") + 1);
    const auto found = std::ranges::find(names, significant(trimmed), significant);
    return found != names.end() ? static_cast<int>(found - names.begin()) : -1;
}
