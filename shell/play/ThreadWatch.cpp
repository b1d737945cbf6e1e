#include "shell/play/ThreadWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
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

/// A status file reads "id (name) state ...", and a name may hold anything. Gives what follows the name, or nothing
/// once the thread has ended.
template <std::size_t size>
std::string_view afterName(int statusFile, std::array<char, size>& buffer)
{
    const auto read = pread(statusFile, buffer.data(), buffer.size(), 0);
    const std::string_view status(buffer.data(), std::max<ssize_t>(read, 0));
    const auto endOfName = status.rfind(')');
    return endOfName == std::string_view::npos ? std::string_view() : status.substr(endOfName + 1);
}

std::string nameOf(int thread)
{
    std::ifstream file(fmt::format("/proc/self/task/{}/comm", thread));
    std::string name;
    std::getline(file, name);
    return name;
}

/// The folder of the process's threads links to each of them, so its link count follows their number, and far more
/// cheaply than a status file that counts them. It gives -1 if it cannot.
long threadLinks(int taskFolder)
{
    struct stat status {};
    return fstat(taskFolder, &status) == 0 ? static_cast<long>(status.st_nlink) : -1;
}

/// The kernel's name for a thread's processor clock, as pthread_getcpuclockid() makes it.
clockid_t clockOfThread(int id)
{
    constexpr int kPerThreadScheduledTime = 6;
    return (~id << 3) | kPerThreadScheduledTime;
}

} // namespace

ThreadWatch::ThreadWatch(std::string_view watchedName)
    : m_taskFolder(open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_ignored(threadIds())
{
    if (!watchedName.empty())
        std::erase_if(m_ignored, [&](int id) { return nameOf(id) == watchedName; });
}

ThreadWatch::~ThreadWatch()
{
    for (const auto& [id, file] : m_statusFiles)
        close(file);
    if (m_taskFolder >= 0)
        close(m_taskFolder);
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
    const bool asleep = std::ranges::all_of(std::views::values(m_statusFiles), [&](int file) {
        std::array<char, 64> buffer;
        const std::string_view state = afterName(file, buffer);
        m_hasLostOne = m_hasLostOne || state.empty();
        return state.starts_with(" S");
    });
    followNewThreads();
    return asleep && processorTime() == time;
}

void ThreadWatch::followNewThreads()
{
    // The same number of threads are the same threads, unless one has ended and another begun; then the ended one's
    // file can no longer be read, and it has counted as busy.
    const long links = threadLinks(m_taskFolder);
    if (links >= 0 && links == m_linksFollowed && !m_hasLostOne)
        return;
    m_linksFollowed = links;
    m_hasLostOne = false;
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

std::int64_t ThreadWatch::processorTime()
{
    std::int64_t sum = 0;
    for (const auto& [id, file] : m_statusFiles) {
        timespec time{};
        if (clock_gettime(clockOfThread(id), &time) != 0)
            m_hasLostOne = true;
        sum += time.tv_sec * std::nano::den + time.tv_nsec + 1; // A thread that has not run yet counts too.
    }
    return sum;
}

} // namespace play
