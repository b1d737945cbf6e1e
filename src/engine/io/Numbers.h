#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Lenient reading of decimal numbers from settings and server texts. Blanks and a sign may lead, reading stops at
/// the first character that does not belong, and a text that is no number, or one out of range, gives 0.
/// The locale plays no part.
int toInt(std::string_view text);
std::int64_t toInt64(std::string_view text);
std::uint64_t toUint64(std::string_view text);
float toFloat(std::string_view text);
double toDouble(std::string_view text);

/// True for "true" and for any whole number but 0.
bool toBool(std::string_view text);

} // namespace engine
