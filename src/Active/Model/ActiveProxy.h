#pragma once

#include "mvc/Roles.h"
#include "proto/event.h"

enum BathState { BATH_STATE_CLOSED, BATH_STATE_OPEN, BATH_STATE_BATHING, BATH_STATE_BATHED };

/// The bath house, which opens up to three times a day for one bath each.
class ActiveProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "BathProxy";
    /// The server has described the day's periods since the last `clear`.
    static inline bool g_getBathInfo = false;
    static constexpr int kBathSeconds = 120;

    void clear();
    /// Keeps `serverTime` and `remaining` current, and asks the server again when the time has run out.
    void beginBathCountDown();
    void stopBathCountDown() { unscheduleAll(); }

    qv_proto::GetBathHouseInfoAck bathInfo{};
    BathState state = BATH_STATE_CLOSED;
    double remaining = 0; ///< Seconds until the state changes.
    double serverTime = 0;
    int nextOpenTime = 0;

private:
    void _bathCountDown();

    /// It survives a stop, so the first tick after a restart also counts the wait for the reply.
    std::time_t m_lastUpdateTime = 0;
};
