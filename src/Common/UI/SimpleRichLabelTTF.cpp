/*
 * Lays out text by the measured width of each character, for a label in several colours and for a
 * text drawn into a texture. Both init functions of SimpleRichLabelTTF end in fill(), which moves
 * a cursor over the characters, gathers neighbours of one colour and line into a run, makes a
 * Label of each run and finally aligns the container that holds them. LabelTextureFrame puts in
 * the line breaks itself, so that the rectangle it notes for each character agrees with the
 * wrapped text.
 */
#include "Common/UI/SimpleRichLabelTTF.h"

#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kTextureWidth = 512;
constexpr float kTextureLineWidth = 462;
constexpr float kTallestTexture = 1000;

/// The Latin word that begins with this character of the text, which should stay on one line; else empty.
std::string_view wordAt(std::string_view text, std::string_view character)
{
    // Punctuation counts as part of a word; a space or any byte of a multi-byte character ends it.
    const auto isInWord = [](char c) { return c > ' ' && c <= '~'; };
    // Inside a word the answer is empty, as its first character has already settled the break.
    // `character` must be a view into `text` itself, since their pointers are compared.
    if (character.data() != text.data() && isInWord(character.data()[-1]))
        return {};
    return {character.data(), std::find_if_not(character.data(), text.data() + text.size(), isInWord)};
}

} // namespace

Color colorAt(std::span<const FontDefination> ranges, int index, Color fallback)
{
    // Both `start` and `end` belong to the range.
    const auto range =
        std::ranges::find_if(ranges, [index](const auto& range) { return range.start <= index && index <= range.end; });
    return range == ranges.end() ? fallback : Color::hex(range->color);
}

SimpleRichLabelTTF::SimpleRichLabelTTF(float width, std::string_view fontName, float fontSize, float lineHeight,
                                       Align align)
    : m_width(width),
      m_fontName(fontName),
      m_fontSize(fontSize),
      m_lineHeight(lineHeight > 0 ? lineHeight : measureText("T", fontName, fontSize).height),
      m_align(align),
      m_container(make<Node>())
{
    setAnchor({0, 1});
    setContentSize({m_width, m_lineHeight});
    setCascadeOpacity(true);
    m_container->setCascadeOpacity(true);
    addChild(m_container);
}

Ref<SimpleRichLabelTTF> SimpleRichLabelTTF::create(float width, std::string_view fontName, float fontSize,
                                                   float lineHeight, Align align)
{
    return make<SimpleRichLabelTTF>(width, fontName, fontSize, lineHeight, align);
}

void SimpleRichLabelTTF::initWithTagString(std::string_view text)
{
    fill(parseTag(text), IndexBy::Byte);
}

void SimpleRichLabelTTF::initWithString(std::string_view text, std::span<const FontDefination> ranges)
{
    fill({std::string(text), {ranges.begin(), ranges.end()}}, IndexBy::Character);
}

void SimpleRichLabelTTF::placeTopLeft(Vec2 point)
{
    // Three lines of 20 make a box 60 high, anchored at its top: it goes 40 above the point, so
    // that the first line, at the bottom of the box, has its top there. The height must be final,
    // hence only after a fill.
    setPosition(point + anchorInPoints() - Vec2{0, m_lineHeight});
}

void SimpleRichLabelTTF::fill(TaggedText text, IndexBy unit)
{
    m_text = std::move(text.plain);
    m_ranges = std::move(text.ranges);
    m_container->removeAllChildren();

    Vec2 cursor;
    float widest = 0;
    std::string run;
    Color runColor;
    Vec2 runStart;
    const auto closeRun = [&] { addRun(std::exchange(run, {}), runColor, runStart); };

    for (int index = 0; const std::string_view character : utf8::characters(m_text)) {
        const Color color = getColor(index);
        // Keeps the index in the unit of the ranges: a character of three bytes moves it by 3 for
        // tagged text, by 1 otherwise. Line breaks count too.
        index += unit == IndexBy::Byte ? static_cast<int>(character.size()) : 1;
        const bool isBreak = character == "\n";
        const float width = isBreak ? 0 : measureText(character, m_fontName, m_fontSize).width;
        const float wordWidth = measureText(wordAt(m_text, character), m_fontName, m_fontSize).width;
        // A word that fits on a line moves down whole: at 90 of 100, a word 30 wide wraps before
        // its first letter. A longer word breaks between characters.
        const float needed = wordWidth <= m_width ? std::max(width, wordWidth) : width;
        // At the start of a line nothing wraps, or a character wider than the label would leave an
        // empty line. A space may hang over the edge rather than begin the next line.
        if (isBreak || (cursor.x > 0 && cursor.x + needed > m_width && character != " ")) {
            closeRun();
            cursor = {0, cursor.y - m_lineHeight};
        }
        if (isBreak)
            continue;
        if (run.empty() || color != runColor) {
            closeRun();
            runColor = color;
            runStart = cursor;
        }
        run += character;
        cursor.x += width;
        // Spaces at a line's end do not count, so they do not shift the aligned block.
        if (character != " ")
            widest = std::max(widest, cursor.x);
    }
    closeRun();
    // The cursor goes down from 0: after three lines of 20 it is at -40, which gives a height of
    // 60.
    setContentSize({m_width, m_lineHeight - cursor.y});
    alignBlock(widest);
}

void SimpleRichLabelTTF::addRun(std::string_view text, Color color, Vec2 start)
{
    if (text.empty())
        return;
    const auto label = Label::create(text, m_fontName, m_fontSize);
    label->setAnchor({0, 0});
    label->setPosition(start);
    label->setColor(color);
    m_container->addChild(label);
}

void SimpleRichLabelTTF::alignBlock(float widest)
{
    const float share = m_align == Align::Center ? 0.5f : m_align == Align::Right ? 1 : 0;
    m_container->setContentSize(contentSize());
    m_container->setPositionX((m_width - widest) * share);
}

LabelTextureFrame::LabelTextureFrame(std::string_view text, std::string_view fontName, float fontSize)
{
    if (text.empty())
        return;
    const float lineHeight = measureText("T", fontName, fontSize).height;
    std::string wrapped;
    Vec2 pen;
    for (std::string_view character : utf8::characters(text)) {
        // A line break becomes a space, so it still has a rectangle and later indices stay in step
        // with the text.
        if (character == "\n")
            character = " ";
        const float width = measureText(character, fontName, fontSize).width;
        if (pen.x + width >= kTextureLineWidth) {
            pen = {0, std::min(pen.y + lineHeight, kTallestTexture)};
            // The added break gets no rectangle, for the same reason.
            wrapped += '\n';
        }
        m_rects.emplace_back(pen, Size{width, lineHeight});
        wrapped += character;
        pen.x += width;
    }
    m_label = Label::create(wrapped, fontName, fontSize);
    m_label->setDimensions({kTextureWidth, std::min(pen.y + lineHeight, kTallestTexture)});
    m_texture = m_label->toTexture();
    m_context = Renderer::context();
}

void LabelTextureFrame::repaintIfLost()
{
    if (!m_texture || m_context == Renderer::context())
        return;
    // Painting onto the same texture object keeps pointers from getTexture() valid.
    m_label->paintOnto(*m_texture);
    m_context = Renderer::context();
}

Rect LabelTextureFrame::getTextRect(int index) const
{
    return index >= 0 && index < std::ssize(m_rects) ? m_rects[index] : Rect{};
}

Rect LabelTextureFrame::getTextRect(int first, int last) const
{
    const Rect from = getTextRect(first);
    const Rect to = getTextRect(last);
    if (from == Rect{} || to == Rect{} || from.minY() != to.minY())
        return {};
    // `first` must not come after `last`: from a left edge of 10 to a right edge of 48 the width
    // is 38.
    return {from.origin, {to.maxX() - from.minX(), from.size.height}};
}
