#include "net/base/Log.h"

#include <atomic>

namespace net {

static std::atomic<LogSink> g_sink = nullptr;
static std::atomic<LogHeard> g_heard = nullptr;

void setLogSink(LogSink sink, LogHeard heard)
{
    g_heard = heard;
    g_sink = sink;
}

LogSink logSink()
{
    const LogHeard heard = g_heard;
    return heard && !heard() ? nullptr : g_sink.load();
}

} // namespace net
