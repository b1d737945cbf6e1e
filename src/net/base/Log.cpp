#include "net/base/Log.h"

#include <atomic>

namespace net {

static std::atomic<LogSink> g_sink = nullptr;

void setLogSink(LogSink sink)
{
    g_sink = sink;
}

LogSink logSink()
{
    return g_sink;
}

} // namespace net
