/*
 * Keeps what was typed apart from what the label shows. Typing, deleting and both setters go
 * through showInput(), which passes on the input or, while that is empty, the placeholder. The
 * focus is not stored here but asked of InputMethod.
 */
#include "engine/text/TextField.h"

#include "engine/base/Utf8.h"

namespace engine {

namespace {

constexpr float kPlaceholderStrength = 0.5f;

} // namespace

void TextField::setInputText(std::string_view text)
{
    m_input = text;
    showInput();
}

std::size_t TextField::characterCount() const
{
    return utf8::length(m_input);
}

void TextField::setPlaceholder(std::string_view text)
{
    m_placeholder = text;
    showInput();
}

void TextField::attachWithIME()
{
    InputMethod::instance().attach(this);
}

void TextField::detachWithIME()
{
    InputMethod::instance().detach(this);
}

bool TextField::hasFocus() const
{
    return InputMethod::instance().focused() == this;
}

void TextField::onInsertText(std::string_view piece)
{
    if (piece == "\n")
        detachWithIME();
    else
        setInputText(m_input + std::string(piece));
}

void TextField::onDeleteBackward()
{
    // Without this check, the unsigned count of 0 less 1 would wrap round to the largest value.
    if (!m_input.empty())
        setInputText(utf8::prefix(m_input, characterCount() - 1));
}

void TextField::onExit()
{
    if (hasFocus())
        detachWithIME();
    Label::onExit();
}

void TextField::draw(Renderer& renderer, const Affine& toWorld)
{
    // The input decides, not text(), so typed words that equal the placeholder are not dimmed.
    drawText(renderer, toWorld, mix(colors::Clear, vertexColor(), m_input.empty() ? kPlaceholderStrength : 1));
}

void TextField::showInput()
{
    setText(m_input.empty() ? m_placeholder : m_input);
}

} // namespace engine
