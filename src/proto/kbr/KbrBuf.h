#pragma once

#include "proto/kbr/KbrError.h"

#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ombrel_kbr {

/// Converts a number between the machine's byte order and the wire's, which is big-endian.
template <class T>
T swapForWire(T value)
{
    if constexpr (sizeof(T) == 1 || std::endian::native == std::endian::big)
        return value;
    else if constexpr (sizeof(T) == 2)
        return static_cast<T>(__builtin_bswap16(value));
    else if constexpr (sizeof(T) == 4)
        return static_cast<T>(__builtin_bswap32(value));
    else
        return static_cast<T>(__builtin_bswap64(value));
}

/// Appends big-endian numbers, bytes and text to memory that the caller owns.
/// Every operation returns 0 or a KbrError; one that fails leaves the position where it was.
class KbrWriteBuf {
public:
    KbrWriteBuf(void* data, std::size_t capacity)
        : m_begin(static_cast<char*>(data)), m_next(m_begin), m_end(data ? m_begin + capacity : nullptr)
    {}

    char* data() const { return m_begin; }
    std::size_t position() const { return m_next - m_begin; }
    std::size_t capacity() const { return m_end - m_begin; }
    std::size_t room() const { return m_end - m_next; }

    /// Writes an integer in the width of its type.
    template <class T>
    int write(T value)
    {
        if (room() < sizeof value) [[unlikely]]
            return KbrError::NoRoom;
        value = swapForWire(value);
        std::memcpy(m_next, &value, sizeof value);
        m_next += sizeof value;
        return 0;
    }
    int write(float value) { return write(std::bit_cast<std::uint32_t>(value)); }

    /// Writes at any index below the capacity, without moving: fills in what was reserved.
    template <class T>
    int writeAt(T value, std::size_t index)
    {
        return index > capacity() ? KbrError::NoRoom : KbrWriteBuf(m_begin + index, capacity() - index).write(value);
    }

    int writeUInt8(std::uint8_t value) { return write(value); }
    int writeInt8(std::int8_t value) { return write(value); }
    int writeUInt16(std::uint16_t value) { return write(value); }
    int writeInt16(std::int16_t value) { return write(value); }
    int writeUInt32(std::uint32_t value) { return write(value); }
    int writeUInt32(std::uint32_t value, std::size_t index) { return writeAt(value, index); }
    int writeUInt64(std::uint64_t value) { return write(value); }
    int writeInt64(std::int64_t value) { return write(value); }
    int writeChar(char c, std::size_t index) { return writeAt(c, index); }
    int writeBytes(const void* source, std::size_t size);

    /// Skips bytes that will be filled in later.
    int reserve(std::size_t size);

    /// Writes `c`, and behind it a NUL that the position does not count.
    int writeCharWithNull(char c);

    /// Appends printf-formatted text, and a NUL that must fit but is not counted.
    /// After a failure the rest of the array may hold the beginning of the text.
    [[gnu::format(printf, 2, 3)]] int textize(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] int vtextize(const char* format, std::va_list arguments);

    /// Ends what was written with a NUL, in the last byte if the array is full, and returns it as a text.
    const char* terminate();

private:
    char* m_begin;
    char* m_next;
    char* m_end;
};

/// Reads big-endian numbers and bytes from memory that the caller owns.
/// Every operation returns 0 or a KbrError; one that fails leaves the position and its output untouched.
class KbrReadBuf {
public:
    KbrReadBuf(const void* data, std::size_t length)
        : m_begin(static_cast<const char*>(data)), m_next(m_begin), m_end(data ? m_begin + length : nullptr)
    {}
    /// Over writable memory, which `fromHexStr` needs.
    KbrReadBuf(void* data, std::size_t length) : KbrReadBuf(static_cast<const void*>(data), length)
    {
        m_writable = static_cast<char*>(data);
    }

    std::size_t position() const { return m_next - m_begin; }
    std::size_t length() const { return m_end - m_begin; }
    std::size_t remaining() const { return m_end - m_next; }

    /// Reads a number in the width of its type.
    template <class T>
    int read(T& value)
    {
        if (remaining() < sizeof value) [[unlikely]]
            return KbrError::ShortData;
        value = take<T>();
        return 0;
    }

    /// Reads at any index, without moving.
    template <class T>
    int readAt(T& value, std::size_t index) const
    {
        return index > length() ? KbrError::ShortData : KbrReadBuf(m_begin + index, length() - index).read(value);
    }

    /// The next number. Unchecked: the caller has looked at `remaining()`.
    template <class T>
    T take()
    {
        if constexpr (std::is_floating_point_v<T>) {
            return std::bit_cast<T>(take<std::uint32_t>());
        } else {
            T value;
            std::memcpy(&value, m_next, sizeof value);
            m_next += sizeof value;
            return swapForWire(value);
        }
    }

    int readUInt8(std::uint8_t& value) { return read(value); }
    int readInt8(std::int8_t& value) { return read(value); }
    int readUInt16(std::uint16_t& value) { return read(value); }
    int readUInt32(std::uint32_t& value) { return read(value); }
    int readUInt32(std::uint32_t& value, std::size_t index) const { return readAt(value, index); }
    int readUInt64(std::uint64_t& value) { return read(value); }
    int readFloat(float& value) { return read(value); }
    int readBytes(void* destination, std::size_t size);
    int skip(std::size_t size);

    /// The next byte to be read.
    const char* next() const { return m_next; }
    /// A buffer over the next `size` bytes, or over as many as there are.
    KbrReadBuf window(std::size_t size) const { return {m_next, size < remaining() ? size : remaining()}; }

    /// Writes the unread bytes as upper-case hex and a NUL; `used` counts that NUL.
    int toHexStr(char* out, std::size_t size, unsigned* used) const;

    /// Decodes hex text into the array, from the position on, and makes those bytes the unread ones.
    /// Text beyond the array's end is dropped. `used` receives the characters decoded.
    int fromHexStr(const char* hex, std::size_t size, unsigned* used);

private:
    const char* m_begin;
    const char* m_next;
    const char* m_end;
    char* m_writable = nullptr;
};

} // namespace ombrel_kbr
