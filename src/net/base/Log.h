#pragma once

#include <fmt/format.h>
#include <string_view>

namespace net {

/// Where this library's log lines go; until one is set they are dropped. Worker threads call it too.
using LogSink = void (*)(std::string_view line);
void setLogSink(LogSink sink);
LogSink logSink();

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    if (const LogSink sink = logSink())
        sink(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace net
