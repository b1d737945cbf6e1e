#pragma once

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"

#include <optional>

namespace engine {

/// One timer of an object; see `Object::schedule`.
struct Timer {
    Object* owner = nullptr; ///< Null once the timer has ended.
    std::optional<Object::TimerKey> key;
    std::function<void(float)> callback;
    float interval = 0;
    bool repeats = false;
    double waited = 0;
    double sinceCall = 0;
};

/// Moves game time on: first the actions, then the timers in the order in which they were started.
/// What a callback starts gets its first time in the next tick.
class Scheduler : public Singleton<Scheduler> {
public:
    void tick(float seconds);

    /// How many seconds of actions and timers pass in one second.
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

private:
    friend class Object;
    void add(std::shared_ptr<Timer> timer) { m_timers.push_back(std::move(timer)); }

    std::vector<std::shared_ptr<Timer>> m_timers;
    float m_timeScale = 1;
};

/// Sums of frame times fall a hair short of round figures; this much counts as having arrived.
inline constexpr double kTimeTolerance = 1e-5;

} // namespace engine
