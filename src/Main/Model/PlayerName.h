#pragma once

#include <string>

/// The rules for a name that the player types, for a new role or an existing one.
namespace PlayerName {

/// What an input field takes. Few characters of a multi-byte script fit into kMostBytes.
inline constexpr std::size_t kMostCharacters = 12;
inline constexpr std::size_t kMostBytes = 15;
/// The error code for a name that does not fit.
inline constexpr int kTooLong = 11004;

inline bool fits(std::string_view name)
{
    return name.size() <= kMostBytes;
}

/// Without the characters that a name must not hold.
inline std::string cleaned(std::string name)
{
    std::erase_if(name, [](char c) { return c == '|' || c == '\n' || c == '\r' || c == '\t'; });
    return name;
}

} // namespace PlayerName
