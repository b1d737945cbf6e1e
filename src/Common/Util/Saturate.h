#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// The nearest `int`. For sums and differences of numbers that the server chose, worked out in 64 bits.
constexpr int saturate(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Adds to a balance, which the server may have set to anything, and stops at the ends of its range.
constexpr void addSaturating(std::int64_t& balance, std::int64_t amount)
{
    using Limits = std::numeric_limits<std::int64_t>;
    if (amount > 0)
        balance = std::min(balance, Limits::max() - amount) + amount;
    else
        balance = std::max(balance, Limits::min() - amount) + amount;
}
