#pragma once

#include <chrono>
#include <ctime>

namespace engine {

/// The processor time that the calling thread has taken since it started.
inline std::chrono::nanoseconds threadTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace engine
