/*
 * Formats printf-style text, turning each failure into a logged defect and the unchanged format.
 */
#include "engine/base/Format.h"

#include "engine/base/Log.h"

#include <fmt/args.h>
#include <fmt/printf.h>

namespace engine {

namespace {

/// fmt would pad to any width that the format names, be it a gigabyte.
bool hasAbsurdWidth(std::string_view format)
{
    // Counts flags, width and precision together: "%08.3f" has 4, while "%1000000d" has 7 and is
    // refused.
    constexpr std::size_t kMostCharacters = 6;
    for (auto at = format.find('%'); at != format.npos; at = format.find('%', at + 1)) {
        // A format that ends inside a specifier gives its own length here, not npos.
        const auto end = std::min(format.find_first_not_of("0123456789$.-+# ", at + 1), format.size());
        if (end - at - 1 > kMostCharacters || format.substr(end, 1) == "*")
            return true;
        // Steps over the second sign of "%%", which would otherwise begin a specifier: "%%*" would
        // be refused.
        if (format.substr(end, 1) == "%")
            at = end;
    }
    return false;
}

} // namespace

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArg& arg : args)
        std::visit([&store](auto value) { store.push_back(value); }, arg.value);
    try {
        // Thrown inside the try, so that a refused width ends like any other misfit.
        if (hasAbsurdWidth(format))
            throw fmt::format_error("width out of bounds");
        return fmt::vsprintf(fmt::string_view(format), fmt::printf_args(store));
    } catch (const fmt::format_error& error) {
        logDefect("the text \"{}\" does not fit its {} arguments: {}", format, args.size(), error.what());
        return std::string(format);
    }
}

} // namespace engine
