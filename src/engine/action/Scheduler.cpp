#include "engine/action/Scheduler.h"

#include "engine/action/Action.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

void advance(Timer& timer, float seconds)
{
    timer.waited += seconds;
    timer.sinceCall += seconds;
    if (timer.waited + kTimeTolerance < timer.interval)
        return;

    // Lateness is carried over, so a count-down does not drift; whole missed intervals are not made up for.
    const double late = timer.waited - timer.interval;
    timer.waited = late < timer.interval ? late : 0;
    const Hold owner(timer.owner);
    if (!timer.repeats)
        timer.owner = nullptr;
    timer.callback(static_cast<float>(std::exchange(timer.sinceCall, 0)));
}

} // namespace

void Scheduler::tick(float seconds)
{
    seconds *= m_timeScale;
    const auto timers = m_timers;
    ActionRunner::instance().step(seconds);
    for (const auto& timer : timers)
        if (timer->owner && !timer->owner->isPaused())
            advance(*timer, seconds);
    std::erase_if(m_timers, [](const auto& timer) { return !timer->owner; });
}

} // namespace engine
