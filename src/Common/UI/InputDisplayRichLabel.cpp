/*
 * Keeps the typed text as a list of items, each with its written form and the node that draws it.
 * m_cursorIndex, from 0 to the number of items, says where insert() and deleteBack() work.
 * Whatever changes the list or the index must end in arrange(), which breaks the lines and places
 * every item and the cursor anew. Joining the written forms gives the content back, faces
 * included.
 */
#include "Common/UI/InputDisplayRichLabel.h"

#include "engine/action/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"

#include <fmt/core.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr float kCursorWidth = 2;
constexpr float kFaceScale = 0.7f;
constexpr std::string_view kFaceOpening = "[/";

/// The digits of the face tag with which the text begins; empty if it begins with none.
std::string_view leadingFaceNumber(std::string_view text)
{
    if (!text.starts_with(kFaceOpening))
        return {};
    text.remove_prefix(kFaceOpening.size());
    // "[/12]hi" gives "12". "[/]" has no digits, "[/1a]" has something else before the bracket and
    // "[/12" has no bracket, so these give nothing and are shown as plain characters.
    const std::size_t end = text.find_first_not_of("0123456789");
    return end != std::string_view::npos && text[end] == ']' ? text.substr(0, end) : std::string_view();
}

} // namespace

// Members are initialised in the order of their declaration, and the cursor is made with
// m_lineHeight, so m_cursor must stay declared after it.
InputDisplayRichLabel::InputDisplayRichLabel(float width, std::string_view fontName, float fontSize, float lineHeight)
    : m_maxWidth(width),
      m_fontName(fontName),
      m_fontSize(fontSize),
      m_lineHeight(lineHeight > 0 ? lineHeight : measureText("T", fontName, fontSize).height),
      m_cursor(make<ColorLayer>(colors::White, Size{kCursorWidth, m_lineHeight}))
{
    setAnchor({0, 0});
    m_cursor->setVisible(false);
    addChild(m_cursor, 1);
    arrange();
}

Ref<InputDisplayRichLabel> InputDisplayRichLabel::create(float width, std::string_view fontName, float fontSize,
                                                         float lineHeight)
{
    return make<InputDisplayRichLabel>(width, fontName, fontSize, lineHeight);
}

void InputDisplayRichLabel::setContent(std::string_view text)
{
    // Removes the items one by one because the cursor is a child too and has to stay.
    for (const InputNode& item : std::exchange(m_items, {}))
        item.display->removeFromParent();
    m_cursorIndex = 0;
    insert(text);
}

std::string InputDisplayRichLabel::getContent() const
{
    std::string content;
    for (const InputNode& item : m_items)
        content += item.formatString;
    return content;
}

void InputDisplayRichLabel::insert(std::string_view text)
{
    while (!text.empty()) {
        const InputNode item = makeFirstItem(text);
        // The written form must be exactly the bytes that were read, and never empty, or this loop
        // would skip text or not end.
        text.remove_prefix(item.formatString.size());
        item.display->setAnchor({0, 0});
        addChild(item.display);
        // The index moves on with each item, so the text keeps its order: "ab" inserted at 1 into
        // "xy" gives "xaby" and leaves the cursor at 3.
        m_items.insert(m_items.begin() + m_cursorIndex++, item);
    }
    arrange();
}

void InputDisplayRichLabel::deleteBack()
{
    if (m_cursorIndex == 0)
        return;
    // A face is one item, so the whole of "[/12]" goes at once.
    const auto item = m_items.begin() + --m_cursorIndex;
    item->display->removeFromParent();
    m_items.erase(item);
    arrange();
}

void InputDisplayRichLabel::startInput()
{
    m_cursor->setVisible(true);
    // Without this, a second call would run another blinking action beside the first.
    m_cursor->stopAllActions();
    m_cursor->runAction(act::forever(act::sequence({act::fadeOut(0.65f), act::fadeIn(0.6f)})));
}

void InputDisplayRichLabel::stopInput()
{
    m_cursor->setVisible(false);
    m_cursor->stopAllActions();
}

void InputDisplayRichLabel::touchInsertPos(const Touch& touch)
{
    const Vec2 point = toLocal(touch.location());
    const auto touched = std::ranges::find_if(
        m_items, [&](const InputNode& item) { return item.display->boundingBox().contains(point); });
    // With no item touched this is the number of items, which is the end. A touch on the item at
    // index 2 gives 2 on its left half and 3 on its right.
    m_cursorIndex = touched - m_items.begin();
    if (touched != m_items.end() && point.x > touched->display->boundingBox().center().x)
        ++m_cursorIndex;
    arrange();
}

InputDisplayRichLabel::InputNode InputDisplayRichLabel::makeFirstItem(std::string_view text) const
{
    if (const std::string_view number = leadingFaceNumber(text); !number.empty()) {
        const auto face = Sprite::create(fmt::format("allinternal/chat/Face/{}@2x.png", number));
        face->setScale(kFaceScale);
        return {fmt::format("{}{}]", kFaceOpening, number), face};
    }
    // A tag becomes a face only if it arrives whole in one insert(): typed in pieces, its
    // characters stay separate items, as existing items are not parsed again.
    const std::string character(text.substr(0, utf8::first(text).bytes));
    const auto label = Label::create(character, m_fontName, m_fontSize);
    label->setColor(m_textColor);
    return {character, label};
}

void InputDisplayRichLabel::arrange()
{
    const std::vector<std::size_t> starts = lineStarts();
    // Items are anchored at their bottom left corner, so the first line starts one line height
    // down and its top is at 0.
    Vec2 pen{0, -m_lineHeight};
    m_cursor->setPosition(pen);
    for (std::size_t i = 0, line = 1; i < m_items.size(); ++i) {
        if (line < starts.size() && starts[line] == i) {
            pen = {0, pen.y - m_lineHeight};
            ++line;
        }
        m_items[i].display->setPosition(pen);
        pen.x += m_items[i].display->boundingBox().size.width;
        // The cursor stands behind the item before it, so at a line break it shows at the end of
        // the upper line, not at the start of the lower one. With index 0 it keeps the place set
        // above the loop.
        if (static_cast<std::ptrdiff_t>(i + 1) == m_cursorIndex)
            m_cursor->setPosition(pen);
    }
    // Two lines of 20 give a height of -40.
    setContentSize({m_maxWidth, pen.y});
}

std::vector<std::size_t> InputDisplayRichLabel::lineStarts() const
{
    // A face may end a line on either side, as a Chinese character does.
    constexpr char32_t kFace = U'\uFFFC';
    std::u32string codes;
    std::vector<float> widths;
    for (const InputNode& item : m_items) {
        const std::string& written = item.formatString;
        // Each item adds exactly one code and one width, so that a position in `codes` is also an
        // index into m_items.
        codes += written.size() > 1 && written.starts_with(kFaceOpening) ? kFace : utf8::first(written).code;
        widths.push_back(item.display->boundingBox().size.width);
    }

    std::vector<std::size_t> starts{0};
    for (std::size_t start = 0;;) {
        const auto widthAt = [&](std::size_t i) { return widths[start + i]; };
        start += fittingLength(std::u32string_view(codes).substr(start), widthAt, m_maxWidth);
        // Tested before the start is stored, so that no line begins past the last item: 12 items
        // that break after 7 give {0, 7}, and no items give {0}.
        if (start >= codes.size())
            return starts;
        starts.push_back(start);
    }
}
