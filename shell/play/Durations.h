#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace play {

/// Durations to the hundredth of a millisecond, which is as finely as scripts/profile shows them, each kept once with
/// how often it came: a monkey's run of hours samples millions of frames, and keeps only as many entries as it had
/// distinct durations, a few hundred for most screens.
class Durations {
public:
    using Milliseconds = std::chrono::duration<double, std::milli>;
    static constexpr double kStepsPerMillisecond = 100;

    struct Count {
        std::int32_t steps; ///< Of a hundredth of a millisecond.
        std::uint32_t times;
    };

    void add(Milliseconds duration)
    {
        const auto steps = static_cast<std::int32_t>(std::lround(duration.count() * kStepsPerMillisecond));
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
    std::vector<Count> m_counts;
};

} // namespace play
