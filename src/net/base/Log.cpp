/*
 * Keeps the sink and two optional predicates in separate atomics, so worker threads can log while
 * they are being set, and asks the predicates before a line is made.
 */
#include "net/base/Log.h"

#include <atomic>

namespace net {

static std::atomic<LogSink> g_sink = nullptr;
static std::atomic<LogHeard> g_heard = nullptr;
static std::atomic<LogHeard> g_packetsRead = nullptr;

void setLogSink(LogSink sink, LogHeard heard, LogHeard packetsRead)
{
    g_heard = heard;
    g_packetsRead = packetsRead;
    g_sink = sink;
}

LogSink logSink()
{
    const LogHeard heard = g_heard;
    return heard && !heard() ? nullptr : g_sink.load();
}

bool packetTextsRead()
{
    const LogHeard read = g_packetsRead;
    return logSink() && (!read || read());
}

} // namespace net
