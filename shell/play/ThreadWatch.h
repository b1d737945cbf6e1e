#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace play {

/// Tells whether the other threads of this process have all come to rest, without any help from them: a thread that
/// has work is running, runnable or waiting for the disk, however loaded the machine is. A thread that sleeps and
/// looks again, instead of blocking until there is work, counts as at rest.
class ThreadWatch {
public:
    /// The threads that exist now are never watched, but for those that bear this name.
    explicit ThreadWatch(std::string_view watchedName = {});
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;
    ~ThreadWatch();

    bool areAllAtRest() { return restingTime().has_value(); }
    /// As `areAllAtRest`, and gives their processor time then, for `haveRestedSince`.
    std::optional<std::int64_t> restingTime();
    /// Whether they are at rest and none has run since `restingTime` gave this: to bracket a look elsewhere.
    bool haveRestedSince(std::int64_t processorTime);

private:
    void followNewThreads();
    std::int64_t processorTime();

    int m_taskFolder;
    long m_linksFollowed = -1; ///< The task folder's links, which count the threads, when they were last listed.
    bool m_hasLostOne = false; ///< A thread followed has ended since.
    std::set<int> m_ignored;
    std::map<int, int> m_statusFiles; ///< Open descriptors, by thread id.
};

} // namespace play
