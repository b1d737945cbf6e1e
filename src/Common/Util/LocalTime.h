#pragma once

#include <ctime>

inline constexpr int kSecondsPerDay = 86400;

/// The calendar time in the device's time zone.
inline std::tm localTime(std::time_t time)
{
    std::tm calendar{};
    localtime_r(&time, &calendar);
    return calendar;
}

/// The local day as the number yyyymmdd.
inline int dayStamp(std::time_t time)
{
    const std::tm calendar = localTime(time);
    return (calendar.tm_year + 1900) * 10000 + (calendar.tm_mon + 1) * 100 + calendar.tm_mday;
}

inline int secondsUntilMidnight(std::time_t time)
{
    const std::tm calendar = localTime(time);
    return kSecondsPerDay - (calendar.tm_hour * 3600 + calendar.tm_min * 60 + calendar.tm_sec);
}
