#pragma once

#include "engine/base/Singleton.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

/// The one source of frame time and wall time. It follows the machine's clock until it is told to be stepped; from
/// then on it moves only by `advance`. The readings of time may be taken on any thread.
class Clock : public Singleton<Clock> {
public:
    /// Milliseconds since the epoch.
    std::int64_t nowMs() const;
    /// Seconds since the epoch.
    std::time_t now() const { return nowMs() / 1000; }
    /// Milliseconds from an arbitrary start; unlike `nowMs` it never jumps. For time-outs.
    std::int64_t steadyMs() const { return steadyMicros() / 1000; }

    /// Begins a frame and gives the seconds since the last one began.
    float beginFrame();
    /// Makes the next frame's time count from now, as after a stay in the background.
    void restartFrame() { m_frameStart = steadyMicros(); }
    float frameTime() const { return m_frameTime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    /// The processor time that the calling thread has taken, for what a frame may do in the time that its work leaves
    /// it. A stepped clock gives the same at every reading, so that a frame's work takes none of its time: what a play
    /// puts off for want of time then follows from its steps, not from the load of the machine or what else it draws;
    /// the director takes each such frame to work and draw as long as a mean one.
    std::chrono::nanoseconds workTime() const;

    /// Stops following the machine and shows the wall time `epochMs`.
    void setStepped(std::int64_t epochMs);
    bool isStepped() const { return m_stepped; }
    /// Moves the clock on; one that follows the machine is first stopped where it is.
    void advance(double seconds);

private:
    std::int64_t steadyMicros() const;

    std::atomic<bool> m_stepped = false;
    std::atomic<std::int64_t> m_steppedMicros = 0;
    std::atomic<std::int64_t> m_wallAheadMicros = 0;
    std::int64_t m_frameStart = steadyMicros();
    float m_frameTime = 0;
    std::uint64_t m_frameCount = 0;
};

} // namespace engine
