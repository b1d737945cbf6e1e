#pragma once

#include <algorithm>
#include <optional>
#include <ranges>

/// The first element that matches, or null.
template <std::ranges::range Range, class Predicate>
auto* findIf(Range&& range, Predicate matches)
{
    const auto found = std::ranges::find_if(range, matches);
    return found == std::ranges::end(range) ? nullptr : &*found;
}

/// The index of the first element that matches.
template <std::ranges::range Range, class Predicate>
std::optional<int> indexIf(Range&& range, Predicate matches)
{
    const auto found = std::ranges::find_if(range, matches);
    if (found == std::ranges::end(range))
        return std::nullopt;
    return static_cast<int>(std::ranges::distance(std::ranges::begin(range), found));
}

/// Removes the first element that matches, and gives the index that it had.
template <class Container, class Predicate>
std::optional<int> eraseFirst(Container& container, Predicate matches)
{
    const auto index = indexIf(container, matches);
    if (index)
        container.erase(std::next(container.begin(), *index));
    return index;
}

/// The element at an index that may come from anywhere, or null.
template <std::ranges::random_access_range Range>
auto* elementAt(Range&& range, std::ptrdiff_t index)
{
    return index >= 0 && index < std::ranges::ssize(range) ? &range[index] : nullptr;
}
