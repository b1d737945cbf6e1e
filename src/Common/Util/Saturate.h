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
