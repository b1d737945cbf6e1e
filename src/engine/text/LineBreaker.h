#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct TextLine {
    std::u32string codes;
    float width = 0;
};

/// Splits UTF-8 text at its line feeds and, if `wrapWidth` is positive, wherever a line would grow wider: at a space,
/// after a hyphen or beside a Chinese character, and inside a word only when it is too long for a line of its own.
/// The spaces at a wrap are dropped, as are control characters. An empty text has no lines.
std::vector<TextLine> breakLines(std::string_view text, Font& font, float wrapWidth);

/// Whether a line may end between the text before and the character after: after a space or a hyphen (not the sign of a
/// number, nor one between a number and its word, as in "1-star"), or beside a Chinese character, and never before a
/// closing mark nor after an opening one. Only the last two characters of `before` count; with none, it may not.
bool mayBreakBetween(std::u32string_view before, char32_t after);

/// How many characters of a paragraph go on its first line when it wraps at `wrapWidth`, with the spaces that hang
/// beyond the line's end; at least one of any. All of them when the paragraph fits. `widthAt(i)` is how wide the
/// paragraph's i-th character is drawn, for a line whose pieces are not all of one font.
template <class WidthAt>
std::size_t fittingLength(std::u32string_view codes, WidthAt&& widthAt, float wrapWidth)
{
    float width = 0;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        width += widthAt(i);
        if (i == 0)
            continue;
        if (mayBreakBetween(codes.substr(0, i), codes[i]))
            lastBreak = i;
        if (width > wrapWidth && codes[i] != U' ')
            return lastBreak > 0 ? lastBreak : i;
    }
    return codes.size();
}

/// The same, for a line in one font.
std::size_t fittingLength(std::u32string_view codes, Font& font, float wrapWidth);

} // namespace engine
