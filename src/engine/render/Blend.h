#pragma once

#include <cstdint>

namespace engine {

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SourceColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationColor,
    OneMinusDestinationColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
};

/// How drawn pixels mix with those already there. All colours are premultiplied by their alpha.
struct Blend {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSourceAlpha;

    static constexpr Blend normal() { return {}; }
    static constexpr Blend additive() { return {BlendFactor::One, BlendFactor::One}; }

    bool operator==(const Blend&) const = default;
};

} // namespace engine
