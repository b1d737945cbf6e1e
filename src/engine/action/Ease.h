#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// A curve of progress over time, from 0 at 0 to 1 at 1. "In" starts slowly, "out" ends slowly.
using Ease = std::function<float(float)>;

namespace ease {

float linear(float t);
/// Stays at the start until the very end.
float instant(float t);

/// Powers of the time: the higher the rate, the stronger.
Ease in(float rate);
Ease out(float rate);
Ease inOut(float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
/// These overshoot a little.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
Ease elasticIn(float period = 0.3f);
Ease elasticOut(float period = 0.3f);
Ease elasticInOut(float period = 0.45f);

/// The curve with the name that it has here, rates being 2; empty for an unknown name.
Ease named(std::string_view name);

} // namespace ease
} // namespace engine
