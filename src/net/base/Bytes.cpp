#include "net/base/Bytes.h"

#include <charconv>
#include <fmt/format.h>

namespace net {

std::string toHex(ByteView bytes)
{
    return fmt::format("{:02x}", fmt::join(bytes, ""));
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
