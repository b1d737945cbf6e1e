/*
 * Keeps the bath's clock between server replies. Each tick moves serverTime forward and remaining
 * down by the same elapsed time; when remaining runs out, it asks the server once and stops until
 * a reply command starts it again.
 */
#include "Active/Model/ActiveProxy.h"

#include "Active/ActiveNotifications.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

void ActiveProxy::clear()
{
    unscheduleAll();
    g_getBathInfo = false;
    bathInfo = {};
    state = BATH_STATE_CLOSED;
    remaining = serverTime = 0;
    nextOpenTime = 0;
    m_lastUpdateTime = 0;
}

void ActiveProxy::beginBathCountDown()
{
    unscheduleAll();
    schedule(&ActiveProxy::_bathCountDown, 1);
}

void ActiveProxy::_bathCountDown()
{
    const std::time_t now = engine::Clock::instance().now();
    // Without an earlier tick nothing is counted, or the whole clock value would be subtracted.
    const auto elapsed = static_cast<double>(m_lastUpdateTime > 0 ? now - m_lastUpdateTime : 0);
    m_lastUpdateTime = now;
    serverTime += elapsed;
    remaining -= elapsed;
    if (remaining > 0)
        return;

    NetRequest::sendGetBathHouseInfoReq();
    unscheduleAll();
    // Only a closed bath changes here, ahead of the reply; the other states wait for it.
    if (state == BATH_STATE_CLOSED) {
        state = BATH_STATE_OPEN;
        sendNotification(ActiveNotifications::CHANGE_BATH_STATE);
    }
}
