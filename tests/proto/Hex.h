#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace test {

/// The bytes written as hex, with spaces wherever they help the reader.
inline std::string bytes(std::string hex)
{
    std::erase(hex, ' ');
    std::string result;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        result += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return result;
}

/// The record's encoding, or the result as a text if it has none.
template <class T>
std::string packed(const T& record, unsigned cutVer = 0)
{
    std::string wire(2 * sizeof record + 64, '\0');
    unsigned used = 0;
    const int result = record.pack(wire.data(), wire.size(), &used, cutVer);
    return result == 0 ? wire.substr(0, used) : fmt::format("failed: {}", result);
}

template <class T>
int unpackHex(T& record, const std::string& hex, unsigned cutVer = 0)
{
    const auto wire = bytes(hex);
    return record.unpack(wire.data(), wire.size(), nullptr, cutVer);
}

} // namespace test
