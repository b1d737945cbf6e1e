/*
 * Keeps at most one ticker in a function-local static: start replaces it, stop releases it, and
 * pausing only sets a flag on it, with no effect when there is none. A tick does no more than
 * write a debug line.
 */
#include "Common/Util/GlobalSchedule.h"

#include "engine/base/Log.h"

using namespace engine;

void GlobalSchedule::start(float interval, float delay)
{
    logDebug("GlobalSchedule().start()");
    current() = make<GlobalSchedule>();
    // Repeating starts only after the first tick: a delay of 5 and an interval of 60 tick at about
    // 5, 65 and 125 seconds.
    current()->after(delay, [ticker = current().get(), interval] {
        ticker->globalUpdate();
        ticker->schedule(&GlobalSchedule::globalUpdate, interval);
    });
}

void GlobalSchedule::stop()
{
    logDebug("GlobalSchedule().stop()");
    current().reset();
}

void GlobalSchedule::pause()
{
    logDebug("GlobalSchedule().pause()");
    setPaused(true);
}

void GlobalSchedule::resume()
{
    logDebug("GlobalSchedule().resume()");
    setPaused(false);
}

Ref<GlobalSchedule>& GlobalSchedule::current()
{
    static Ref<GlobalSchedule> ticker;
    return ticker;
}

void GlobalSchedule::setPaused(bool paused)
{
    if (current())
        current()->m_paused = paused;
}

void GlobalSchedule::globalUpdate()
{
    logDebug("global update");
}
