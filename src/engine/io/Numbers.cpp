/*
 * Parses numbers from the start of a text; the public functions differ only in the type they ask
 * of one template.
 */
#include "engine/io/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class Number>
Number leadingNumber(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    // std::from_chars() takes no leading plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    // On failure the value is still 0. The check is for floating-point types, where "inf" and
    // "nan" parse successfully.
    return std::isfinite(value) ? value : Number{};
}

} // namespace

int toInt(std::string_view text)
{
    return leadingNumber<int>(text);
}

std::int64_t toInt64(std::string_view text)
{
    return leadingNumber<std::int64_t>(text);
}

std::uint64_t toUint64(std::string_view text)
{
    return leadingNumber<std::uint64_t>(text);
}

float toFloat(std::string_view text)
{
    return leadingNumber<float>(text);
}

double toDouble(std::string_view text)
{
    return leadingNumber<double>(text);
}

bool toBool(std::string_view text)
{
    // "0.5" is false, since reading stops at the point.
    return text == "true" || toInt64(text) != 0;
}

} // namespace engine
