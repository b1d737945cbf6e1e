#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace play {

/// Durations to the hundredth of a millisecond, which is as finely as scripts/profile shows them, each kept once with
/// how often it came: a monkey's run of hours samples millions of frames, and keeps only as many entries as it had
/// distinct durations, a few hundred for most screens. Beyond what any figure of a frame or an opening is read to,
/// a duration is kept to the tenth of a millisecond, and beyond a frame's worth of seconds to the millisecond, so that
/// the rare long ones of a loaded machine do not add an entry each for as long as the run goes on.
class Durations {
public:
    using Milliseconds = std::chrono::duration<double, std::milli>;
    static constexpr double kStepsPerMillisecond = 100;
    /// Up to this a duration is kept to the hundredth of a millisecond, then to the tenth.
    static constexpr double kFinestUpToMilliseconds = 20;
    /// From this on, to the millisecond.
    static constexpr double kCoarsestFromMilliseconds = 200;

    struct Count {
        std::int32_t steps; ///< Of a hundredth of a millisecond.
        std::uint32_t times;
    };

    void add(Milliseconds duration)
    {
        const auto steps = stepsOf(duration.count());
        const auto at = std::ranges::lower_bound(m_counts, steps, {}, &Count::steps);
        if (at != m_counts.end() && at->steps == steps)
            ++at->times;
        else
            m_counts.insert(at, {steps, 1});
    }
    /// Shortest first.
    const std::vector<Count>& counts() const { return m_counts; }
    /// Calls `each` with every duration in milliseconds, as often as it came, shortest first.
    template <class Each>
    void forEach(Each&& each) const
    {
        for (const auto& [steps, times] : m_counts)
            for (std::uint32_t i = 0; i < times; ++i)
                each(steps / kStepsPerMillisecond);
    }

private:
    static std::int32_t stepsOf(double ms)
    {
        const double grain = ms < kFinestUpToMilliseconds     ? 1
                             : ms < kCoarsestFromMilliseconds ? kStepsPerMillisecond / 10
                                                              : kStepsPerMillisecond;
        return static_cast<std::int32_t>(std::lround(ms * kStepsPerMillisecond / grain) * grain);
    }

    std::vector<Count> m_counts;
};

} // namespace play
