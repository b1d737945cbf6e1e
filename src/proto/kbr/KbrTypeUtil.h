#pragma once

#include "proto/kbr/KbrBuf.h"

#include <compare>
#include <ctime>

namespace ombrel_kbr {

/// A calendar date. As a u32 it holds, from the lowest bit up, the year (16 bits), the month and the day.
struct KbrDate {
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;

    static KbrDate unpacked(std::uint32_t value);
    std::uint32_t packed() const;

    /// Month 0 and day 0 are allowed, so that the all-zero date is valid.
    bool isValid() const;
    auto operator<=>(const KbrDate&) const = default;
};

/// A time of day or a duration. As a u32 it holds the hour (16 bits), the minute and the second.
struct KbrTime {
    std::int16_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;

    static KbrTime unpacked(std::uint32_t value);
    std::uint32_t packed() const;

    bool isValid() const;
    auto operator<=>(const KbrTime&) const = default;
};

/// As a u64, the date in the low half and the time in the high half.
struct KbrDateTime {
    KbrDate date;
    KbrTime time;

    KbrDateTime(KbrDate date, KbrTime time) : date(date), time(time) {}
    explicit KbrDateTime(std::uint64_t value);
    explicit operator std::uint64_t() const;

    bool isValid() const { return date.isValid() && time.isValid(); }
    int print2Buf(KbrWriteBuf& buf) const;
    auto operator<=>(const KbrDateTime&) const = default;
};

/// Conversions between the packed values, text and calendar time. Each returns 0 or a KbrError, and leaves its
/// output alone when it fails. An IPv4 address is a u32 in network order; calendar time is in the local zone.
struct KbrTypeUtil {
    static int kbrIp2Str(char* out, std::size_t size, std::uint32_t address);
    static int kbrIp2Str(KbrWriteBuf& buf, std::uint32_t address);
    static int kbrTime2Str(KbrWriteBuf& buf, std::uint32_t time);
    static int kbrDate2Str(KbrWriteBuf& buf, std::uint32_t date);

    static int str2KbrIP(std::uint32_t& address, const char* text);
    static int str2KbrTime(std::uint32_t& time, const char* text);
    static int str2KbrDate(std::uint32_t& date, const char* text);
    static int str2KbrDateTime(std::uint64_t& value, const char* text);

    static int UTC2KbrDateTime(std::uint64_t& value, std::time_t seconds);
    /// Takes the value as standard time, whatever the season.
    static int kbrDateTime2UTC(std::time_t& seconds, std::uint64_t value);

    /// -1 if `a` is earlier, 1 if `b` is, else 0.
    static int compareKbrTime(std::uint32_t a, std::uint32_t b);
    static int compareKbrDate(std::uint32_t a, std::uint32_t b);
    static int compareKbrDateTime(std::uint64_t a, std::uint64_t b);

    static std::size_t wstrlen(const std::uint16_t* text);
};

} // namespace ombrel_kbr
