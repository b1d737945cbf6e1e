/*
 * Computes rectangle overlaps and unions, transformed bounds, inverse transforms and colour
 * blends. The rectangle results are all built from two corners by between().
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

namespace {

// Corners in the wrong order give size zero: spans 0 to 10 and 20 to 30 meet as width 0 at 20.
Rect between(Vec2 low, Vec2 high)
{
    return {low, Size{std::max(0.f, high.x - low.x), std::max(0.f, high.y - low.y)}};
}

} // namespace

Rect Rect::intersection(const Rect& other) const
{
    return between({std::max(minX(), other.minX()), std::max(minY(), other.minY())},
                   {std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())});
}

Rect Rect::united(const Rect& other) const
{
    // An empty rectangle still counts by its position: 5 to 10 united with an empty one at 0 gives
    // 0 to 10.
    return between({std::min(minX(), other.minX()), std::min(minY(), other.minY())},
                   {std::max(maxX(), other.maxX()), std::max(maxY(), other.maxY())});
}

Rect Affine::apply(const Rect& rect) const
{
    const Vec2 center = apply(rect.center());
    const Vec2 half = rect.size.center();
    // Absolute values keep turns and mirrorings from cancelling out: a 4 by 2 box turned by 90
    // degrees reaches (1, 2), so it becomes 2 by 4.
    const Vec2 reach{std::abs(a * half.x) + std::abs(c * half.y), std::abs(b * half.x) + std::abs(d * half.y)};
    return between(center - reach, center + reach);
}

Affine Affine::inverted() const
{
    constexpr float kFarAway = 1e9f;
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    const float f = 1 / determinant;
    return {f * d, -f * b, -f * c, f * a, f * (c * ty - d * tx), f * (b * tx - a * ty)};
}

Color mix(Color from, Color to, float t)
{
    const auto channel = [t](float a, float b) {
        return static_cast<std::uint8_t>(std::clamp(std::round(mix(a, b, t)), 0.f, 255.f));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace engine
