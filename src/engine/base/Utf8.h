#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text, character by character. A byte that begins no valid sequence counts as one character, U+FFFD.
namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Character {
    char32_t code = 0;
    std::size_t bytes = 0;
};

/// The first character; 0 bytes for an empty text.
Character first(std::string_view text);
std::u32string decode(std::string_view text);
std::string encode(char32_t code);
std::string encode(std::u32string_view codes);

/// The number of characters.
std::size_t length(std::string_view text);
/// One view into `text` for each character.
std::vector<std::string_view> characters(std::string_view text);
/// The first `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);
/// As many whole characters as fit into `bytes`.
std::string_view cutToBytes(std::string_view text, std::size_t bytes);

} // namespace engine::utf8
