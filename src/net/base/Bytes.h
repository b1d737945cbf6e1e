#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline void append(Bytes& to, ByteView bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

/// Appends all bytes of an unsigned integer, the most significant first.
template <class Unsigned>
void appendBigEndian(Bytes& to, Unsigned value)
{
    for (int shift = 8 * (sizeof value - 1); shift >= 0; shift -= 8)
        to.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// Reads from the front of `bytes`, which must be long enough.
template <class Unsigned>
Unsigned readBigEndian(ByteView bytes)
{
    Unsigned value = 0;
    for (const std::uint8_t byte : bytes.first(sizeof value))
        value = static_cast<Unsigned>(value << 8 | byte);
    return value;
}

std::string toHex(ByteView bytes);
/// Nothing unless the text is pairs of hexadecimal digits.
std::optional<Bytes> fromHex(std::string_view text);

} // namespace net
