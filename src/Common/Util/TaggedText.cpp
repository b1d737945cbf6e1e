/*
 * Takes pairs of colour tags out of a text from the front, one pair a round, until no whole pair
 * is left.
 */
#include "Common/Util/TaggedText.h"

#include <charconv>

namespace {

constexpr std::string_view kOpenTag = "[color=";
constexpr std::string_view kCloseTag = "[/color]";

// Reads up to the first character that is no hexadecimal digit. With none at the start, or a
// number too large for 32 bits, the result is 0.
std::uint32_t parseHex(std::string_view digits)
{
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

/// False if the text has no whole tag.
bool takeFirstTag(TaggedText& tagged)
{
    std::string& text = tagged.plain;
    const std::size_t open = text.find(kOpenTag);
    if (open == std::string::npos)
        return false;
    const std::size_t digits = open + kOpenTag.size();
    const std::size_t bracket = text.find(']', digits + 1);
    const std::size_t close = text.find(kCloseTag, bracket);
    // This covers a missing bracket too, as a search that starts from npos finds nothing.
    if (close == std::string::npos)
        return false;

    // In "a[color=FF0000]bc[/color]" open is 1, bracket 14 and close 17, so the length is 2 and
    // the range 1 to 2, which is "bc" in the final "abc". An empty pair adds no range.
    if (const std::size_t length = close - bracket - 1; length > 0)
        tagged.ranges.push_back({static_cast<int>(open), static_cast<int>(open + length - 1),
                                 parseHex(std::string_view(text).substr(digits, bracket - digits))});
    // The closing tag goes first, while its position still holds; erasing the opening one shifts
    // all that follows.
    text.erase(close, kCloseTag.size());
    text.erase(open, bracket + 1 - open);
    return true;
}

} // namespace

TaggedText TaggedText::parse(std::string_view text)
{
    TaggedText tagged{std::string(text), {}};
    while (takeFirstTag(tagged)) {
    }
    return tagged;
}
