#pragma once

#include "engine/base/Singleton.h"

#include <string_view>
#include <utility>

/// Starts the security service's check of the device and notes how it ended, for the settings screen to poll.
class DrumletHelper : public engine::Singleton<DrumletHelper> {
public:
    /// Forgets the outcome of an earlier check.
    void init(int mode);
    void onComleteHandler(int code, std::string_view first, std::string_view second);

    /// Each is true once for an outcome. The check also fails when the service is not installed.
    bool takeCompleted() { return std::exchange(m_completed, false); }
    bool takeFailed() { return std::exchange(m_failed, false); }

private:
    bool m_completed = false;
    bool m_failed = false;
};
