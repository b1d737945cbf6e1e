#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A number or a text for `formatText`.
struct FormatArg {
    template <std::signed_integral T>
    FormatArg(T number) : value(static_cast<long long>(number))
    {}
    template <std::unsigned_integral T>
    FormatArg(T number) : value(static_cast<unsigned long long>(number))
    {}
    FormatArg(double number) : value(number) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const char* text) : value(std::string_view(text ? text : "")) {}

    std::variant<long long, unsigned long long, double, std::string_view> value;
};

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);

/// printf for formats that come from content, and so cannot be trusted. When the format asks for more arguments than
/// there are, or for another kind, that is logged and the format comes back as it is. Spare arguments are ignored.
template <class... Args>
std::string formatText(std::string_view format, const Args&... args)
{
    return formatText(format, {FormatArg(args)...});
}

} // namespace engine
