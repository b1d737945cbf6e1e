/*
 * Keeps the login reward's claim bits; every question about a day goes through isDoneByDay(), so
 * days outside 1 to 8 count as claimed everywhere.
 */
#include "LoginReward/Model/LoginRewardProxy.h"

#include <algorithm>

void LoginRewardProxy::updateData(std::uint8_t type, std::uint8_t dayCount, std::uint8_t state)
{
    m_type = type;
    m_dayCount = std::min<int>(dayCount, kDaysPerPeriod);
    m_state = state;
}

bool LoginRewardProxy::isDoneByDay(int day) const
{
    constexpr int kBits = 8;
    return day < 1 || day > kBits || (m_state >> (day - 1) & 1);
}

void LoginRewardProxy::setStateByDay(int day)
{
    if (!isDoneByDay(day))
        m_state |= 1 << (day - 1);
}

int LoginRewardProxy::getCanGetCount() const
{
    int count = 0;
    for (int day = 1; day <= m_dayCount; ++day)
        count += !isDoneByDay(day);
    return count;
}

int LoginRewardProxy::getLastUndoneDay() const
{
    int day = m_dayCount;
    // With 5 days and state 0b11000, days 5 and 4 are passed over and 3 is returned.
    while (day > 1 && isDoneByDay(day))
        --day;
    return day;
}
