/*
 * Converts dates, times and IPv4 addresses between packed integers, text and calendar time. Dates
 * and times that come from text or from local time pass through a `std::tm` into `fromCalendar`,
 * which checks them before a packed value is handed out. The formatting functions unpack and print
 * without such a check.
 */
#include "proto/kbr/KbrTypeUtil.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace ombrel_kbr {
namespace {

constexpr int kLargestYear = 9999;
constexpr int kLargestHour = 999;
constexpr int kCalendarBaseYear = 1900;

// The braces fill the members in declaration order, so `T` must declare its 16-bit part first.
// 0x1F0C07E8 gives year 0x07E8 = 2024, month 12 and day 31.
template <class T>
T unpackParts(std::uint32_t value)
{
    return {static_cast<std::int16_t>(value), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 24)};
}

// `low` is 16 bits wide so that a negative year or hour cannot spread its sign into the other
// parts: -1 arrives as 0xFFFF. `middle` must stay below 256, or it runs into `high`.
std::uint32_t packParts(std::uint16_t low, std::uint32_t middle, std::uint32_t high)
{
    return low | middle << 16 | high << 24;
}

/// Nothing if the calendar record is no valid date and time.
std::optional<KbrDateTime> fromCalendar(const std::tm& calendar)
{
    const auto year = std::int64_t{calendar.tm_year} + kCalendarBaseYear;
    // Must come before packing, which keeps only 16 bits of the year: 67560 would turn into 2024
    // and pass `isValid`.
    if (std::abs(year) > kLargestYear)
        return std::nullopt;
    const KbrDateTime value(KbrDate::unpacked(packParts(year, calendar.tm_mon + 1, calendar.tm_mday)),
                            KbrTime::unpacked(packParts(calendar.tm_hour, calendar.tm_min, calendar.tm_sec)));
    return value.isValid() ? std::optional(value) : std::nullopt;
}

std::optional<KbrDateTime> parse(const char* text, const char* format)
{
    // Parts that the format does not name stay zero. A lone time thus carries the date 1900-01-00,
    // which `fromCalendar` accepts because day 0 is valid.
    std::tm calendar{};
    return strptime(text, format, &calendar) ? fromCalendar(calendar) : std::nullopt;
}

int sign(std::strong_ordering order)
{
    return (order > 0) - (order < 0);
}

} // namespace

KbrDate KbrDate::unpacked(std::uint32_t value)
{
    return unpackParts<KbrDate>(value);
}

std::uint32_t KbrDate::packed() const
{
    return packParts(year, month, day);
}

bool KbrDate::isValid() const
{
    // Zero counts as 1 for this check only, so 2024-00-31 passes as 31 January, while 2023-02-29
    // fails.
    const std::chrono::year_month_day date(std::chrono::year(year), std::chrono::month(std::max<unsigned>(month, 1)),
                                           std::chrono::day(std::max<unsigned>(day, 1)));
    return std::abs(year) <= kLargestYear && date.ok();
}

KbrTime KbrTime::unpacked(std::uint32_t value)
{
    return unpackParts<KbrTime>(value);
}

std::uint32_t KbrTime::packed() const
{
    return packParts(hour, minute, second);
}

bool KbrTime::isValid() const
{
    return std::abs(hour) <= kLargestHour && minute < 60 && second < 60;
}

KbrDateTime::KbrDateTime(std::uint64_t value) : date(KbrDate::unpacked(value)), time(KbrTime::unpacked(value >> 32)) {}

KbrDateTime::operator std::uint64_t() const
{
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return date.packed() | std::uint64_t{time.packed()} << 32;
}

int KbrDateTime::print2Buf(KbrWriteBuf& buf) const
{
    KBR_TRY(KbrTypeUtil::kbrDate2Str(buf, date.packed()));
    KBR_TRY(buf.writeUInt8(' '));
    return KbrTypeUtil::kbrTime2Str(buf, time.packed());
}

int KbrTypeUtil::kbrIp2Str(char* out, std::size_t size, std::uint32_t address)
{
    if (!inet_ntop(AF_INET, &address, out, size))
        return KbrError::NoRoom;
    // `inet_ntop` succeeds only if the text and its NUL fit, so `size` is not 0 here and the index
    // cannot wrap.
    out[size - 1] = '\0';
    return 0;
}

int KbrTypeUtil::kbrIp2Str(KbrWriteBuf& buf, std::uint32_t address)
{
    char text[INET_ADDRSTRLEN];
    KBR_TRY(kbrIp2Str(text, sizeof text, address));
    return buf.textize("%s", text);
}

int KbrTypeUtil::kbrTime2Str(KbrWriteBuf& buf, std::uint32_t time)
{
    const auto [hour, minute, second] = KbrTime::unpacked(time);
    return buf.textize("%02d:%02d:%02d", hour, minute, second);
}

int KbrTypeUtil::kbrDate2Str(KbrWriteBuf& buf, std::uint32_t date)
{
    const auto [year, month, day] = KbrDate::unpacked(date);
    // The year is padded with spaces, not zeros, so year 987 prints with one space before it.
    return buf.textize("%4d-%02d-%02d", year, month, day);
}

int KbrTypeUtil::str2KbrIP(std::uint32_t& address, const char* text)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text, &parsed) != 1)
        return KbrError::InvalidIp;
    address = parsed.s_addr;
    return 0;
}

int KbrTypeUtil::str2KbrTime(std::uint32_t& time, const char* text)
{
    // `%H` takes 0 to 23, so an hour such as 100, which `kbrTime2Str` can print, is refused here.
    const auto parsed = parse(text, "%H:%M:%S");
    if (!parsed)
        return KbrError::InvalidTime;
    time = parsed->time.packed();
    return 0;
}

int KbrTypeUtil::str2KbrDate(std::uint32_t& date, const char* text)
{
    const auto parsed = parse(text, "%Y-%m-%d");
    if (!parsed)
        return KbrError::InvalidDate;
    date = parsed->date.packed();
    return 0;
}

int KbrTypeUtil::str2KbrDateTime(std::uint64_t& value, const char* text)
{
    const auto parsed = parse(text, "%Y-%m-%d %H:%M:%S");
    if (!parsed)
        return KbrError::InvalidDateTime;
    value = static_cast<std::uint64_t>(*parsed);
    return 0;
}

int KbrTypeUtil::UTC2KbrDateTime(std::uint64_t& value, std::time_t seconds)
{
    std::tm calendar{};
    if (!localtime_r(&seconds, &calendar))
        return KbrError::LocalTimeFailed;
    const auto converted = fromCalendar(calendar);
    if (!converted)
        return KbrError::InvalidDateTime;
    value = static_cast<std::uint64_t>(*converted);
    return 0;
}

int KbrTypeUtil::kbrDateTime2UTC(std::time_t& seconds, std::uint64_t value)
{
    const KbrDateTime moment(value);
    // `tm_isdst` is not named and so is 0, which makes `mktime` assume standard time. Hours
    // outside 0 to 23 carry over into the date: 2024-01-01 25:00:00 counts as 2024-01-02 01:00:00.
    std::tm calendar{.tm_sec = moment.time.second,
                     .tm_min = moment.time.minute,
                     .tm_hour = moment.time.hour,
                     .tm_mday = moment.date.day,
                     .tm_mon = moment.date.month - 1,
                     .tm_year = moment.date.year - kCalendarBaseYear};
    const std::time_t converted = moment.isValid() ? std::mktime(&calendar) : -1;
    if (converted == -1)
        return KbrError::InvalidDateTime;
    seconds = converted;
    return 0;
}

int KbrTypeUtil::compareKbrTime(std::uint32_t a, std::uint32_t b)
{
    return sign(KbrTime::unpacked(a) <=> KbrTime::unpacked(b));
}

int KbrTypeUtil::compareKbrDate(std::uint32_t a, std::uint32_t b)
{
    // Packed dates hold the year in the low bits and would sort wrongly: 2024-12-31 is 0x1F0C07E8,
    // above 0x010107E9 for 2025-01-01.
    return sign(KbrDate::unpacked(a) <=> KbrDate::unpacked(b));
}

int KbrTypeUtil::compareKbrDateTime(std::uint64_t a, std::uint64_t b)
{
    return sign(KbrDateTime(a) <=> KbrDateTime(b));
}

// Counts 16-bit units up to the zero that must end the text.
std::size_t KbrTypeUtil::wstrlen(const std::uint16_t* text)
{
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

} // namespace ombrel_kbr
