#pragma once

#include <fmt/format.h>
#include <string_view>

namespace net {

/// Where this library's log lines go; until one is set they are dropped. Worker threads call it too.
using LogSink = void (*)(std::string_view line);
/// Whether a line would be read now. Where it says no, lines are neither made nor sent, and the texts of the packets,
/// up to a hundred kilobytes each, are not written.
using LogHeard = bool (*)();
/// `packetsRead` says whether those texts would be read, where lines are: by a person, rather than by whatever takes
/// every line, such as a play script's journal. By default as `heard`.
void setLogSink(LogSink sink, LogHeard heard = nullptr, LogHeard packetsRead = nullptr);
/// The sink, or null while there is none or no one would read a line.
LogSink logSink();
/// Whether the texts of the packets are to be written to the sink: a state of the war's field runs to some 50 KB of
/// text, which took its reply twice as long to take as all the rest.
bool packetTextsRead();

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    if (const LogSink sink = logSink())
        sink(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace net
