#pragma once

#include <fmt/format.h>

#include <ctime>

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
inline constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

/// A span of time as "h:mm:ss", with as many hours as it has.
inline std::string hoursText(std::int64_t seconds)
{
    return fmt::format("{}:{:02}:{:02}", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                       seconds % kSecondsPerMinute);
}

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
    return kSecondsPerDay -
           (calendar.tm_hour * kSecondsPerHour + calendar.tm_min * kSecondsPerMinute + calendar.tm_sec);
}
