#pragma once

#include <array>
#include <numeric>

/// Constants that have an address, for whoever must lend one as the body of a notification.
struct GlobalNumbers {
    /// Entry i holds i.
    static constexpr std::array<int, 30> numbers = [] {
        std::array<int, 30> entries{};
        std::iota(entries.begin(), entries.end(), 0);
        return entries;
    }();
    static constexpr bool boolFalse = false;
    static constexpr bool boolTrue = true;
};
