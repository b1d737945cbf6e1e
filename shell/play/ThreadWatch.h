#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace play {

/// Tells whether the other threads of this process have all come to rest, without any help from them: a thread that
/// has work is running, runnable or waiting for the disk, however loaded the machine is. A thread that sleeps and
/// looks again, instead of blocking until there is work, counts as at rest.
class ThreadWatch {
public:
    /// The threads that exist now are never watched.
    ThreadWatch();
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;
    ~ThreadWatch();

    bool areAllAtRest();

private:
    void followNewThreads();
    std::int64_t processorTime() const;

    std::set<int> m_ignored;
    std::map<int, int> m_statusFiles; ///< Open descriptors, by thread id.
};

} // namespace play
