/*
 * Cuts UTF-8 text into lines of code points with their widths. breakLines() splits at line feeds
 * and hands each paragraph to appendParagraph(), which takes one line after another off its front.
 * How much it takes comes from fittingLength(), whose template asks mayBreakBetween() where a line
 * may end.
 */
#include "engine/text/LineBreaker.h"

#include "engine/base/Utf8.h"
#include "engine/text/Font.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kFirstIdeographic = 0x2E80;
// The space stands here so that a run of spaces breaks only after its last: in "a  b" the one
// break is before b.
constexpr std::u32string_view kNeverBeginLine = U" ,.:;!?)]，。、：；！？）】》」』”’…";
constexpr std::u32string_view kNeverEndLine = U"([（【《「『“‘";

bool isDigit(char32_t code)
{
    return code >= U'0' && code <= U'9';
}

bool isLatinLetter(char32_t code)
{
    return (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
}

void appendParagraph(std::vector<TextLine>& lines, std::u32string_view rest, Font& font, float wrapWidth)
{
    // Runs at least once, so that an empty paragraph, as between two line feeds, still gives a
    // line, of width 0.
    do {
        std::u32string_view codes = wrapWidth > 0 ? rest.substr(0, fittingLength(rest, font, wrapWidth)) : rest;
        rest.remove_prefix(codes.size());
        // Only a wrap drops spaces: the paragraph's last line keeps its own, and they count in its
        // width.
        while (!rest.empty() && codes.ends_with(U' '))
            codes.remove_suffix(1);

        TextLine& line = lines.emplace_back(TextLine{std::u32string(codes)});
        for (const char32_t code : codes)
            line.width += font.advance(code);
    } while (!rest.empty());
}

} // namespace

std::size_t fittingLength(std::u32string_view codes, Font& font, float wrapWidth)
{
    return fittingLength(
        codes, [&](std::size_t i) { return font.advance(codes[i]); }, wrapWidth);
}

bool mayBreakBetween(std::u32string_view text, char32_t after)
{
    if (text.empty())
        return false;
    const char32_t before = text.back();
    if (kNeverBeginLine.find(after) != std::u32string_view::npos ||
        kNeverEndLine.find(before) != std::u32string_view::npos)
        return false;
    if (before == U'-') {
        // Neither the sign of a number nor the hyphen of a count and its word, as in "1-star", ends a line.
        const bool isMinusSign = isDigit(after);
        const bool joinsCount = text.size() > 1 && isDigit(text[text.size() - 2]) && isLatinLetter(after);
        return !isMinusSign && !joinsCount;
    }
    return before == U' ' || std::max(before, after) >= kFirstIdeographic;
}

std::vector<TextLine> breakLines(std::string_view text, Font& font, float wrapWidth)
{
    std::vector<TextLine> lines;
    if (text.empty())
        return lines;

    std::u32string paragraph;
    for (const char32_t code : utf8::decode(text)) {
        if (code == U'\n') {
            appendParagraph(lines, paragraph, font, wrapWidth);
            paragraph.clear();
        } else if (code >= U' ' || code == U'\t') {
            // A tab, whose code is below the space's, becomes a space.
            paragraph += std::max(code, U' ');
        }
    }
    appendParagraph(lines, paragraph, font, wrapWidth);
    return lines;
}

} // namespace engine
