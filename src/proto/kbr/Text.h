#pragma once

#include <span>
#include <string_view>

namespace ombrel_kbr {

/// The text in a record's text field. A field without a NUL, as in a damaged table, loses its last byte.
std::string_view textOf(std::span<const char> field);

/// Stores `text` in a record's text field and zeroes the rest. A text that is too long is cut between two UTF-8
/// characters, and the result is false.
bool setText(std::span<char> field, std::string_view text);

} // namespace ombrel_kbr
