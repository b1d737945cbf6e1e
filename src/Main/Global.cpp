/*
 * Shifts the device's clock by the difference between both clocks at login.
 */
#include "Main/Global.h"

#include "engine/base/Clock.h"

std::time_t Global::serverTime()
{
    return engine::Clock::instance().now() + g_serverLoginTime - g_clientLoginTime;
}
