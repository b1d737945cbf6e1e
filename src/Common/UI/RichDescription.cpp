/*
 * Puts a rich text in the place of a layout's label, which stays as the model for font, width,
 * colour and position. bind() comes first; show() makes the rich text once, then reuses it, and
 * each of the two show methods hides the other's node.
 */
#include "Common/UI/RichDescription.h"

#include "engine/layout/Binder.h"

using namespace engine;

namespace {

/// Turns a blank into a line break wherever the next word would not fit. A tag holds no blanks, so the text has the
/// same ones with and without its tags.
std::string breakBetweenWords(std::string tagged, const Label& model)
{
    const std::string plain = SimpleRichLabelTTF::parseTag(tagged).plain;
    std::size_t lineStart = 0;
    std::size_t taggedBlank = tagged.find(' ');
    for (std::size_t blank = plain.find(' '); blank != plain.npos && taggedBlank != tagged.npos;) {
        const std::size_t next = plain.find(' ', blank + 1);
        const auto line = std::string_view(plain).substr(0, next).substr(lineStart);
        // Tries the line with the next word added. If "aa bb" fits and "aa bb cc" does not, the
        // blank before "cc" becomes the break and the next line starts there. After the last
        // blank, `next` is npos and the rest of the text is measured.
        if (measureText(line, model.fontName(), model.fontSize()).width >= model.dimensions().width) {
            tagged[taggedBlank] = '\n';
            lineStart = blank + 1;
        }
        blank = next;
        taggedBlank = tagged.find(' ', taggedBlank + 1);
    }
    return tagged;
}

} // namespace

void RichDescription::bind(Binder& layout, std::string_view member)
{
    layout.member(member, m_plain);
}

void RichDescription::show(std::string_view taggedText)
{
    if (!m_rich) {
        m_rich = SimpleRichLabelTTF::create(m_plain->dimensions().width, m_plain->fontName(), m_plain->fontSize(), 0,
                                            m_plain->alignment());
        m_rich->setDefaultColor(m_plain->color());
        m_plain->parent()->addChild(m_rich);
    }
    m_plain->setVisible(false);
    m_rich->setVisible(true);
    m_rich->initWithTagString(breakBetweenWords(std::string(taggedText), *m_plain));

    const Size size{m_plain->dimensions().width, m_rich->contentSize().height};
    const Vec2 anchor = m_plain->anchor();
    // Uses the new text's height, so it must follow initWithTagString(). With a centred anchor and
    // a size of 200 by 60, the top left corner lies 100 left of and 30 above the label's position.
    m_rich->placeTopLeft(m_plain->position() + Vec2{-anchor.x * size.width, (1 - anchor.y) * size.height});
}

void RichDescription::showPlain(std::string_view text)
{
    m_plain->setText(text);
    m_plain->setVisible(true);
    if (m_rich)
        m_rich->setVisible(false);
}
