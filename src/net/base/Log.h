#pragma once

#include <fmt/format.h>
#include <string_view>

namespace net {

/// Where this library's log lines go; until one is set they are dropped. Worker threads call it too.
using LogSink = void (*)(std::string_view line);
/// Whether a line would be read now. Where it says no, lines are neither made nor sent, and the texts of the packets,
/// up to a hundred kilobytes each, are not written.
using LogHeard = bool (*)();
void setLogSink(LogSink sink, LogHeard heard = nullptr);
/// The sink, or null while there is none or no one would read a line.
LogSink logSink();

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    if (const LogSink sink = logSink())
        sink(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace net
