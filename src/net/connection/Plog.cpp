#include "net/connection/Plog.h"

#include "net/base/Log.h"

namespace net {

constexpr std::size_t kLongestLine = 10239;

std::string_view GetLogLevelString(P_LOG_PRIORITY level)
{
    switch (level) {
    case P_LOG_PRIORITY::Debug: return "Debug";
    case P_LOG_PRIORITY::Info: return "Info";
    case P_LOG_PRIORITY::Warning: return "Warning";
    case P_LOG_PRIORITY::Event: return "Event";
    case P_LOG_PRIORITY::Error: return "Error";
    }
    return "Unkonwn";
}

CPlogEngine& CPlogEngine::GetInstance()
{
    static CPlogEngine engine;
    return engine;
}

void CPlogEngine::SetLogger(CPlogBase* logger)
{
    if (m_logger)
        m_logger->OnReplaced();
    m_logger = logger;
}

void CPlogEngine::UnsetLogger(const CPlogBase* logger)
{
    if (m_logger == logger)
        m_logger = nullptr;
}

void CPlogEngine::Log(P_LOG_PRIORITY level, std::string_view text) const
{
    text = text.substr(0, kLongestLine);
    if (m_callback)
        m_callback(level, text);
    else if (m_logger)
        m_logger->Write(level, text);
    else
        log("[{}] {}", GetLogLevelString(level), text);
}

} // namespace net
