/*
 * Reads the machine's clocks, or a counter that only advance() and setStepped() move. Wall time
 * when stepped is that counter plus a fixed offset.
 */
#include "engine/base/Clock.h"

#include "engine/base/ThreadTime.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

template <class Source>
std::int64_t microsOf()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Source::now().time_since_epoch()).count();
}

} // namespace

std::int64_t Clock::nowMs() const
{
    return (m_stepped ? m_steppedMicros + m_wallAheadMicros : microsOf<std::chrono::system_clock>()) / 1000;
}

std::int64_t Clock::steadyMicros() const
{
    return m_stepped ? m_steppedMicros.load() : microsOf<std::chrono::steady_clock>();
}

std::chrono::nanoseconds Clock::workTime() const
{
    return m_stepped ? std::chrono::nanoseconds{} : threadTime();
}

float Clock::beginFrame()
{
    const std::int64_t now = steadyMicros();
    // Subtracts whole microseconds before going to float, which could not hold the full count
    // exactly: 16667 gives 0.016667 s.
    m_frameTime = static_cast<float>(static_cast<double>(now - m_frameStart) / 1e6);
    m_frameStart = now;
    ++m_frameCount;
    return m_frameTime;
}

void Clock::setStepped(std::int64_t epochMs)
{
    // A whole second, so that stepped runs round alike.
    m_steppedMicros = (steadyMicros() / 1'000'000 + 1) * 1'000'000;
    // Makes nowMs() give exactly `epochMs` at this moment.
    m_wallAheadMicros = epochMs * 1000 - m_steppedMicros;
    m_stepped = true;
    restartFrame();
}

void Clock::advance(double seconds)
{
    if (!m_stepped)
        setStepped(nowMs());
    // Rounds to the nearest microsecond: 1/60 s adds 16667.
    m_steppedMicros += std::llround(seconds * 1e6);
}

} // namespace engine
