#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>

/// The connection library's own log. Its state is shared by all handles and meant to be set once, at start.
namespace net {

enum class P_LOG_PRIORITY { Debug, Info, Warning, Event, Error };

std::string_view GetLogLevelString(P_LOG_PRIORITY level);

class CPlogBase {
public:
    virtual ~CPlogBase() = default;
    /// Another logger is about to take this one's place.
    virtual void OnReplaced() = 0;
    virtual void Write(P_LOG_PRIORITY level, std::string_view text) = 0;
};

using PlogCallback = void (*)(P_LOG_PRIORITY level, std::string_view text);

/// Hands each line to the callback, or else to the logger, or else to `net::log`.
class CPlogEngine {
public:
    static CPlogEngine& GetInstance();

    void SetCallback(PlogCallback callback) { m_callback = callback; }
    void SetLogger(CPlogBase* logger);
    /// Does nothing unless this is the current logger.
    void UnsetLogger(const CPlogBase* logger);
    P_LOG_PRIORITY GetLogPriority() const { return m_threshold; }
    void SetLogPriority(P_LOG_PRIORITY level) { m_threshold = level; }
    void Log(P_LOG_PRIORITY level, std::string_view text) const;

private:
    PlogCallback m_callback = nullptr;
    CPlogBase* m_logger = nullptr;
    P_LOG_PRIORITY m_threshold = P_LOG_PRIORITY::Event;
};

inline void SetPlogCallback(PlogCallback callback)
{
    CPlogEngine::GetInstance().SetCallback(callback);
}

inline void SetLogLevel(P_LOG_PRIORITY level)
{
    CPlogEngine::GetInstance().SetLogPriority(level);
}

/// Below the threshold nothing is formatted.
template <class... Args>
void Plog(P_LOG_PRIORITY level, fmt::format_string<Args...> format, Args&&... args)
{
    const CPlogEngine& engine = CPlogEngine::GetInstance();
    if (level >= engine.GetLogPriority())
        engine.Log(level, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace net
