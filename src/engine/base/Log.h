#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The log, which any thread may write. Formats are fmt's: `logError("no card {}", id)`. Never log a credential.
namespace engine {

enum class LogLevel {
    Debug,
    Info,
    Warning,
    Error,  ///< Something outside the program went wrong: a bad reply, a damaged file.
    Defect, ///< The program or its content is wrong. The game goes on; a play script fails.
};

void writeLog(LogLevel level, std::string_view line);
void writeLog(LogLevel level, fmt::string_view format, fmt::format_args args);
/// Lines of this level and above go to standard error; at first that is `Info`. Listeners hear every line.
void setLogThreshold(LogLevel level);
/// Whether a line of this level would go anywhere now, for what is costly to write only to be dropped.
bool logHeard(LogLevel level);
/// Whether a line of this level goes to standard error, where a person reads it, whoever else listens.
bool logShown(LogLevel level);

template <class... Args>
void logDebug(fmt::format_string<const Args&...> format, const Args&... args)
{
    writeLog(LogLevel::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void logInfo(fmt::format_string<const Args&...> format, const Args&... args)
{
    writeLog(LogLevel::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void logWarning(fmt::format_string<const Args&...> format, const Args&... args)
{
    writeLog(LogLevel::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void logError(fmt::format_string<const Args&...> format, const Args&... args)
{
    writeLog(LogLevel::Error, format, fmt::make_format_args(args...));
}

template <class... Args>
void logDefect(fmt::format_string<const Args&...> format, const Args&... args)
{
    writeLog(LogLevel::Defect, format, fmt::make_format_args(args...));
}

/// The defect of content that was asked for and is not there: `logMissing("picture", "hero_7.png")`.
void logMissing(std::string_view kind, std::string_view name);

/// Hears every line for as long as it lives, on the thread that writes it. The listener must not log.
class LogListener {
public:
    explicit LogListener(std::function<void(LogLevel, std::string_view)> listener);
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;
    ~LogListener();

private:
    std::function<void(LogLevel, std::string_view)> m_listener;
};

/// Collects the lines of a level and above.
class LogRecorder {
public:
    explicit LogRecorder(LogLevel from = LogLevel::Debug);

    std::vector<std::string> lines() const;
    /// Whether some line holds `text`.
    bool contains(std::string_view text) const;

private:
    std::vector<std::string> m_lines;
    LogListener m_listener;
};

} // namespace engine
