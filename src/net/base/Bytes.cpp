#include "net/base/Bytes.h"

#include <charconv>

namespace net {

// The stand-in saves each card of an account so whenever the account changes; a formatter for each byte cost it more
// than the rest of the saving.
std::string toHex(ByteView bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xf];
    }
    return text;
}

std::optional<Bytes> fromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* digits = text.data();
    for (std::uint8_t& byte : bytes) {
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        digits += 2;
    }
    return bytes;
}

} // namespace net
