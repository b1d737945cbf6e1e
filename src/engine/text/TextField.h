#pragma once

#include "engine/input/InputMethod.h"
#include "engine/text/Label.h"

namespace engine {

/// A label that the player types into. It has no cursor and takes no touches: EditBox is the finished control, and
/// this is the base for others, which override the calls of TextInputHandler.
///
/// inputText() is what was typed; text() is what shows, which is the dimmed placeholder while nothing was typed.
class TextField : public Label, public TextInputHandler {
public:
    using Label::Label;

    const std::string& inputText() const { return m_input; }
    void setInputText(std::string_view text);
    std::size_t characterCount() const;

    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string_view text);

    /// Takes the focus and asks for the keyboard.
    virtual void attachWithIME();
    virtual void detachWithIME();
    bool hasFocus() const;

    /// Appends the piece; the return key gives up the focus.
    void onInsertText(std::string_view piece) override;
    /// Removes the last character.
    void onDeleteBackward() override;

    void onExit() override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    void showInput();

    std::string m_input = text();
    std::string m_placeholder;
};

} // namespace engine
