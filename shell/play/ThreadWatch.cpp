#include "shell/play/ThreadWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace play {
namespace {

std::set<int> threadIds()
{
    std::set<int> ids;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("/proc/self/task"), closedir);
    while (const dirent* entry = folder ? readdir(folder.get()) : nullptr)
        if (const int id = std::atoi(entry->d_name))
            ids.insert(id);
    return ids;
}

/// The file reads "id (name) state ...", and a name may hold anything.
bool isAsleep(int statusFile)
{
    std::array<char, 64> buffer;
    const auto size = pread(statusFile, buffer.data(), buffer.size(), 0);
    const std::string_view status(buffer.data(), std::max<ssize_t>(size, 0));
    const auto endOfName = status.rfind(')');
    return endOfName != std::string_view::npos && status.substr(endOfName).starts_with(") S");
}

/// The kernel's name for a thread's processor clock, as pthread_getcpuclockid() makes it.
clockid_t clockOfThread(int id)
{
    constexpr int kPerThreadScheduledTime = 6;
    return (~id << 3) | kPerThreadScheduledTime;
}

} // namespace

ThreadWatch::ThreadWatch() : m_ignored(threadIds()) {}

ThreadWatch::~ThreadWatch()
{
    for (const auto& [id, file] : m_statusFiles)
        close(file);
}

std::optional<std::int64_t> ThreadWatch::restingTime()
{
    // Threads are looked at one by one, and one may wake another in between. Then some processor time has passed.
    followNewThreads();
    const auto before = processorTime();
    return haveRestedSince(before) ? std::optional(before) : std::nullopt;
}

bool ThreadWatch::haveRestedSince(std::int64_t time)
{
    const bool asleep = std::ranges::all_of(std::views::values(m_statusFiles), isAsleep);
    followNewThreads();
    return asleep && processorTime() == time;
}

void ThreadWatch::followNewThreads()
{
    const auto ids = threadIds();
    std::erase_if(m_statusFiles, [&](const auto& thread) {
        const bool ended = !ids.contains(thread.first);
        if (ended)
            close(thread.second);
        return ended;
    });
    for (const int id : ids)
        if (!m_ignored.contains(id) && !m_statusFiles.contains(id))
            m_statusFiles[id] = open(fmt::format("/proc/self/task/{}/stat", id).c_str(), O_RDONLY | O_CLOEXEC);
}

std::int64_t ThreadWatch::processorTime() const
{
    std::int64_t sum = 0;
    for (const auto& [id, file] : m_statusFiles) {
        timespec time{};
        clock_gettime(clockOfThread(id), &time);
        sum += time.tv_sec * std::nano::den + time.tv_nsec + 1; // A thread that has not run yet counts too.
    }
    return sum;
}

} // namespace play
