#pragma once

#include "mvc/Roles.h"

#include <span>

namespace qv_res {
struct LampConfig;
}

/// The announcements that scroll through the notice strip: the server's while there are any, else our own tips.
class LampProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "LampProxy";

    /// Reads the tips, once.
    void initLampConfig();
    void clear();

    void addLampData(std::string text) { lampQueue.push_back(std::move(text)); }
    /// Mixes in tips at random, at most one for every four texts.
    void addLampData(std::span<const std::string> texts);
    /// The newest text, else a tip, else nothing. It asks for more when few are left.
    std::string getLampFromQueue();
    /// One of the wordings for an event, at random; null if there is none.
    static const qv_res::LampConfig* getLampConf(int eventType, int param);

    std::int64_t lampThrottle = 1000; ///< Milliseconds that must pass before the server is asked again.
    std::int64_t lastLampRequest = 0; ///< In milliseconds; 0 for never.
    std::uint64_t lastLampId = 0;

private:
    std::vector<std::string> defaultLamps;
    std::vector<std::string> lampQueue;
};
