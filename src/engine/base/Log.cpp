/*
 * Sends each line to standard error, if its level reaches the threshold, and to every registered
 * listener. One mutex guards the threshold, the list of listeners and the lines of every
 * LogRecorder. It is held while listeners run.
 */
#include "engine/base/Log.h"

#include "engine/base/Singleton.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct Log : Singleton<Log> {
    std::mutex mutex;
    LogLevel threshold = LogLevel::Info;
    // Points into living LogListener objects and owns nothing; each takes its entry out when it is
    // destroyed.
    std::vector<const std::function<void(LogLevel, std::string_view)>*> listeners;
};

const char* nameOf(LogLevel level)
{
    // In the order of LogLevel, whose value is the index.
    constexpr const char* kNames[] = {"debug", "info", "warning", "error", "defect"};
    return kNames[static_cast<int>(level)];
}

} // namespace

void writeLog(LogLevel level, std::string_view line)
{
    Log& log = Log::instance();
    const std::lock_guard lock(log.mutex);
    if (level >= log.threshold)
        std::fputs(fmt::format("{}: {}\n", nameOf(level), line).c_str(), stderr);
    // Still under the lock, so a listener that logged would wait for itself.
    for (const auto* listener : log.listeners)
        (*listener)(level, line);
}

void writeLog(LogLevel level, fmt::string_view format, fmt::format_args args)
{
    // Builds the text before the lock is taken, even if nobody will hear it.
    writeLog(level, fmt::vformat(format, args));
}

void setLogThreshold(LogLevel level)
{
    const std::lock_guard lock(Log::instance().mutex);
    Log::instance().threshold = level;
}

bool logHeard(LogLevel level)
{
    Log& log = Log::instance();
    const std::lock_guard lock(log.mutex);
    return level >= log.threshold || !log.listeners.empty();
}

bool logShown(LogLevel level)
{
    Log& log = Log::instance();
    const std::lock_guard lock(log.mutex);
    return level >= log.threshold;
}

void logMissing(std::string_view kind, std::string_view name)
{
    logDefect("missing {}: {}", kind, name);
}

LogListener::LogListener(std::function<void(LogLevel, std::string_view)> listener) : m_listener(std::move(listener))
{
    const std::lock_guard lock(Log::instance().mutex);
    Log::instance().listeners.push_back(&m_listener);
}

LogListener::~LogListener()
{
    // Waits for a line being delivered, so the function is not destroyed while it runs.
    const std::lock_guard lock(Log::instance().mutex);
    std::erase(Log::instance().listeners, &m_listener);
}

LogRecorder::LogRecorder(LogLevel from)
    : m_listener([this, from](LogLevel level, std::string_view line) {
          // Runs under the log's mutex, which writeLog() holds; lines() takes the same one to copy
          // them.
          if (level >= from)
              m_lines.emplace_back(line);
      })
{}

std::vector<std::string> LogRecorder::lines() const
{
    const std::lock_guard lock(Log::instance().mutex);
    return m_lines;
}

bool LogRecorder::contains(std::string_view text) const
{
    // Searches a copy, with the lock already released.
    return std::ranges::any_of(lines(), [text](const std::string& line) { return line.find(text) != line.npos; });
}

} // namespace engine
