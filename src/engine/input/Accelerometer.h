#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace engine {

/// In multiples of the earth's gravity.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

/// The platform emits the samples; a screen connects while it is on stage.
class Accelerometer : public Singleton<Accelerometer> {
public:
    Signal<const Acceleration&> sampled;
};

} // namespace engine
