#pragma once

#include "mvc/Roles.h"

/// The daily login reward: the days logged in within the current period, and which of them have been claimed.
class LoginRewardProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "LoginRewardProxy";
    static constexpr int kDaysPerPeriod = 7;
    /// The reward window is on screen.
    static inline bool isShow = false;

    /// Picks the rows of the reward table; 0 when no reward is offered.
    int getType() const { return m_type; }
    int getDayCount() const { return m_dayCount; }
    /// Bit d - 1 is set once day d is claimed.
    int getState() const { return m_state; }
    void updateData(std::uint8_t type, std::uint8_t dayCount, std::uint8_t state);
    void clear() { updateData(0, 0, 0); }

    /// A day that has no bit counts as claimed.
    bool isDoneByDay(int day) const;
    void setStateByDay(int day);
    bool isDoneToday() const { return isDoneByDay(m_dayCount); }
    int getCanGetCount() const;
    /// The latest day still to claim; 1 when all are claimed, 0 before the first day.
    int getLastUndoneDay() const;

private:
    int m_type = 0;
    int m_dayCount = 0;
    int m_state = 0;
};
