/*
 * Bends the progress of an action. Where a curve has an in, an out and a combined form, one is
 * written out and mirrored and inThenOut derive the others, except that out(rate) is a power of
 * its own. Curves without a parameter are plain functions, the others are returned as functions
 * that have captured it, and named looks up both kinds.
 */
#include "engine/action/Ease.h"

#include "engine/base/Geometry.h"

#include <map>

namespace engine::ease {

namespace {

/// The "out" form of an "in" curve, and the other way round.
float mirrored(const auto& curve, float t)
{
    return 1 - curve(1 - t);
}

float inThenOut(const auto& curve, float t)
{
    // For a square, t = 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 0.5 + 0.75 / 2 = 0.875. The
    // halves meet at 0.5 because the curve ends at 1.
    return t < 0.5f ? curve(2 * t) / 2 : 0.5f + mirrored(curve, 2 * t - 1) / 2;
}

} // namespace

float linear(float t)
{
    return t;
}

float instant(float t)
{
    return t < 1 ? 0 : 1;
}

Ease in(float rate)
{
    // Another ease may pass less than 0, for which a fractional power has no real result.
    return [rate](float t) { return t <= 0 ? 0 : std::pow(t, rate); };
}

Ease out(float rate)
{
    // Not the mirror of in: rate 2 is the square root, so 0.25 becomes 0.5, where the mirror gives
    // 0.4375.
    return in(1 / rate);
}

Ease inOut(float rate)
{
    return [curve = in(rate)](float t) { return inThenOut(curve, t); };
}

float sineIn(float t)
{
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t)
{
    return mirrored(sineIn, t);
}

float sineInOut(float t)
{
    return inThenOut(sineIn, t);
}

float exponentialIn(float t)
{
    // The power alone would start at 1/1024 instead of 0.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

float exponentialOut(float t)
{
    return mirrored(exponentialIn, t);
}

float exponentialInOut(float t)
{
    return inThenOut(exponentialIn, t);
}

float backIn(float t)
{
    constexpr float kTenPercentOvershoot = 1.70158f;
    // Below 0 until t is about 0.63, and lowest, about -0.1, near 0.42.
    return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
}

float backOut(float t)
{
    return mirrored(backIn, t);
}

float backInOut(float t)
{
    return inThenOut(backIn, t);
}

float bounceIn(float t)
{
    return mirrored(bounceOut, t);
}

float bounceOut(float t)
{
    // A fall that takes one unit of time, then three bounces, each half as long as the one before.
    float time = t * 2.75f;
    float reach = 1;
    for (; time > reach && reach > 0.125f; reach /= 2)
        time -= reach * 1.5f;
    // Within a bounce, time runs from -reach to reach, which gives 1 at both ends. For t = 0.6,
    // time is 1.65, past the fall, so it becomes 0.15 with reach 0.5: 1 + 0.0225 - 0.25 = 0.7725.
    return 1 + time * time - reach * reach;
}

float bounceInOut(float t)
{
    return inThenOut(bounceIn, t);
}

Ease elasticIn(float period)
{
    // The cosine is 1 at t = 1, so the curve ends at 1 whatever the period.
    return [period](float t) { return exponentialIn(t) * std::cos((t - 1) * 2 * kPi / period); };
}

Ease elasticOut(float period)
{
    return [curve = elasticIn(period)](float t) { return mirrored(curve, t); };
}

Ease elasticInOut(float period)
{
    return [curve = elasticIn(period)](float t) { return inThenOut(curve, t); };
}

Ease named(std::string_view name)
{
    static const std::map<std::string_view, Ease> curves = {
        {"linear", linear},
        {"instant", instant},
        {"in", in(2)},
        {"out", out(2)},
        {"inOut", inOut(2)},
        {"sineIn", sineIn},
        {"sineOut", sineOut},
        {"sineInOut", sineInOut},
        {"exponentialIn", exponentialIn},
        {"exponentialOut", exponentialOut},
        {"exponentialInOut", exponentialInOut},
        {"backIn", backIn},
        {"backOut", backOut},
        {"backInOut", backInOut},
        {"bounceIn", bounceIn},
        {"bounceOut", bounceOut},
        {"bounceInOut", bounceInOut},
        {"elasticIn", elasticIn()},
        {"elasticOut", elasticOut()},
        {"elasticInOut", elasticInOut()},
    };
    const auto found = curves.find(name);
    // An empty Ease throws when it is called, so test the result first.
    return found == curves.end() ? Ease() : found->second;
}

} // namespace engine::ease
