/*
 * Reads and writes NUL-padded texts in fixed `char` fields, which must be at least one byte long.
 */
#include "proto/kbr/Text.h"

#include <algorithm>
#include <cstring>

namespace ombrel_kbr {
namespace {

bool continuesCharacter(char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string_view textOf(std::span<const char> field)
{
    return {field.data(), strnlen(field.data(), field.size() - 1)};
}

bool setText(std::span<char> field, std::string_view text)
{
    std::size_t length = std::min(text.size(), field.size() - 1);
    // With a field of 3 bytes and the text "aé" (61 C3 A9), `length` starts at 2, `text[2]`
    // continues a character, and only "a" is kept.
    while (length > 0 && length < text.size() && continuesCharacter(text[length]))
        --length;
    std::char_traits<char>::move(field.data(), text.data(), length);
    std::memset(field.data() + length, 0, field.size() - length);
    return length == text.size();
}

} // namespace ombrel_kbr
