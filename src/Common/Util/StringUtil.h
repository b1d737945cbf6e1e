#pragma once

// Helpers for texts. To walk, decode or cut UTF-8, see engine/base/Utf8.h.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace StringUtil {

/// Replaces the first occurrence; false if there is none.
bool replace(std::string& text, std::string_view from, std::string_view to);
/// The text with a line break for each backslash that is followed by 'n', as tables and scripts write one.
std::string withLineBreaks(std::string_view text);

} // namespace StringUtil

namespace ParamterStrUtil {

/// The text with every occurrence of `key` replaced.
std::string substitute(std::string_view text, std::string_view key, std::string_view value);
/// The text with "{$0}", "{$1}"... replaced by the values.
std::string replaceParams(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace ParamterStrUtil

namespace StringConverter {

/// A number in whole units of ten thousand, or of a power of that, with the unit's word.
std::string convertLongNumberToShortText(std::int64_t value);

} // namespace StringConverter

namespace TextAlignUtil {

/// Puts `follower` so far to the right of the end of `name`. Both are anchored on the left.
void alignNameGrowText(const engine::Node* name, engine::Node* follower, float gap);

} // namespace TextAlignUtil
