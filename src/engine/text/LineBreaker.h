#pragma once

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

/// How many characters of a paragraph go on its first line when it wraps at `wrapWidth`, with the spaces that hang
/// beyond the line's end; at least one of any. All of them when the paragraph fits.
std::size_t fittingLength(std::u32string_view codes, Font& font, float wrapWidth);

/// Whether a line may end between these two characters: after a space or a hyphen (not the sign of a number), or beside
/// a Chinese character, and never before a closing mark nor after an opening one.
bool mayBreakBetween(char32_t before, char32_t after);

} // namespace engine
