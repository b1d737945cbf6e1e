/*
 * Moves bytes and formatted text in and out of the caller's memory behind bounds checks. Writing
 * goes through reserve and reading through skip, which compare the size with what is left before
 * they move the position; text and hex have their own checks.
 */
#include "proto/kbr/KbrBuf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace ombrel_kbr {

int KbrWriteBuf::writeBytes(const void* source, std::size_t size)
{
    if (!source)
        return KbrError::NullArgument;
    // The place is kept before reserve moves m_next past it.
    char* destination = m_next;
    KBR_TRY(reserve(size));
    if (size != 0)
        std::memmove(destination, source, size);
    return 0;
}

int KbrWriteBuf::reserve(std::size_t size)
{
    if (size > room())
        return KbrError::NoRoom;
    m_next += size;
    return 0;
}

int KbrWriteBuf::writeCharWithNull(char c)
{
    // Two bytes must be free although the position moves by one; the next write replaces the NUL.
    if (room() < 2)
        return KbrError::NoRoom;
    *m_next++ = c;
    *m_next = '\0';
    return 0;
}

int KbrWriteBuf::textize(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const int result = vtextize(format, arguments);
    va_end(arguments);
    return result;
}

int KbrWriteBuf::vtextize(const char* format, std::va_list arguments)
{
    const int length = std::vsnprintf(m_next, room(), format, arguments);
    // vsnprintf returns the full length without the NUL, so an equal length does not fit either:
    // 10 free bytes take 9 characters.
    if (length < 0 || static_cast<std::size_t>(length) >= room())
        return KbrError::NoRoom;
    m_next += length;
    return 0;
}

const char* KbrWriteBuf::terminate()
{
    if (capacity() == 0)
        return "";
    // In a full array this replaces the last byte written. The position does not move.
    writeChar('\0', std::min(position(), capacity() - 1));
    return m_begin;
}

int KbrReadBuf::readBytes(void* destination, std::size_t size)
{
    if (!destination)
        return KbrError::NullArgument;
    const char* source = m_next;
    KBR_TRY(skip(size));
    if (size != 0)
        std::memmove(destination, source, size);
    return 0;
}

int KbrReadBuf::skip(std::size_t size)
{
    if (size > remaining())
        return KbrError::ShortData;
    m_next += size;
    return 0;
}

int KbrReadBuf::toHexStr(char* out, std::size_t size, unsigned* used) const
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Two digits per byte and the NUL: 4 unread bytes need 9 characters. Checking first means that
    // nothing is written on failure.
    const std::size_t needed = 2 * remaining() + 1;
    if (size < needed)
        return KbrError::NoRoom;
    for (const char* next = m_next; next != m_end; ++next) {
        const auto byte = static_cast<unsigned char>(*next);
        *out++ = kDigits[byte / 16];
        *out++ = kDigits[byte % 16];
    }
    *out = '\0';
    if (used)
        *used = needed;
    return 0;
}

int KbrReadBuf::fromHexStr(const char* hex, std::size_t size, unsigned* used)
{
    if (size % 2 != 0)
        return KbrError::OddHexLength;
    const std::size_t wanted = std::min(size / 2, remaining());
    if (wanted != 0 && !m_writable)
        return KbrError::NullArgument;

    std::size_t decoded = 0;
    for (; decoded < wanted; ++decoded) {
        const char* pair = hex + 2 * decoded;
        unsigned char byte = 0;
        // from_chars stops at the first bad digit, so "4G" ends one character early and is
        // refused.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2)
            break;
        m_writable[position() + decoded] = static_cast<char>(byte);
    }
    if (used)
        *used = 2 * decoded;
    // Pairs decoded before a bad one stay written, but m_end keeps its place; `used` then gives
    // the offset of the bad pair.
    if (decoded < wanted)
        return KbrError::InvalidHexDigit;
    // "A1B2" leaves two unread bytes. The end moves down for good, so a later call can fill no
    // more than these.
    m_end = m_next + decoded;
    return 0;
}

} // namespace ombrel_kbr
