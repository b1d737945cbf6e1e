#pragma once

#include <span>
#include <string_view>

/// Turns the names that settings files use into enumerators.
namespace enum_convert {

/// Specialised beside each enumeration: an array of its names, that of value 0 first.
template <class T>
inline constexpr auto kNames = nullptr;

/// The position of `text` among `names`, or -1. White space at its end is ignored, and so is all beyond ten characters.
int indexOfName(std::string_view text, std::span<const std::string_view> names);

/// The enumerator of that name, or the value -1.
template <class T>
T StringToEnum(std::string_view text)
{
    return static_cast<T>(indexOfName(text, kNames<T>));
}

} // namespace enum_convert
