#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>

namespace play {

/// Durations to the microsecond, which is as finely as --profile prints them, each kept once with how often it came:
/// a monkey's run of hours samples millions of frames, and keeps only as many entries as it had distinct durations.
class Durations {
public:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    void add(Milliseconds duration) { ++m_counts[std::llround(duration.count() * 1000)]; }
    /// The durations in microseconds, shortest first, each with how often it came.
    const std::map<std::int64_t, std::size_t>& counts() const { return m_counts; }
    /// Calls `each` with every duration in milliseconds, as often as it came, shortest first.
    template <class Each>
    void forEach(Each&& each) const
    {
        for (const auto& [microseconds, count] : m_counts)
            for (std::size_t i = 0; i < count; ++i)
                each(static_cast<double>(microseconds) / 1000);
    }

private:
    std::map<std::int64_t, std::size_t> m_counts;
};

} // namespace play
