#pragma once

#include "engine/input/InputMethod.h"
#include "engine/widget/Button.h"

namespace engine {

enum class InputMode { Any, Digits };

/// One line of text that the player edits. A tap opens the keyboard; the return key, a touch elsewhere, disabling,
/// hiding or leaving the stage closes it. A text too long for the box shows its end. It has no background until
/// setBackground() gives it one.
class EditBox : public Button, public TextInputHandler {
public:
    explicit EditBox(Size size = {});
    ~EditBox() override;

    Signal<EditBox*> editingBegan;
    Signal<EditBox*> textChanged; ///< By the player, not by setText().
    Signal<EditBox*> editingEnded;
    Signal<EditBox*> returned; ///< The return key was pressed; follows `editingEnded`.

    const std::string& text() const;
    /// Not subject to the greatest length or the input mode.
    void setText(std::string_view text);
    void setPlaceholder(std::string_view text);
    /// Until this is called the font's size follows the box's height.
    void setFont(std::string_view name, float size);
    void setFontColor(Color color);
    /// In characters. What is typed beyond it is dropped.
    void setMaxLength(std::size_t characters) { m_maxLength = characters; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    /// What the keyboard's return key says while this box has it. Any return key ends the editing.
    void setReturnType(ReturnKey key) { m_returnKey = key; }
    ReturnKey returnKey() const override { return m_returnKey; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    void onInsertText(std::string_view piece) override;
    void onDeleteBackward() override;
    void onFocusGained() override;
    void onFocusLost() override;

    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    void setContentSize(Size size) override;
    bool onTouchBegan(Touch& touch) override;
    void onExit() override;

protected:
    void onClicked() override { openKeyboard(); }

private:
    class Line;

    bool accepts(char32_t code) const;
    void edit(std::string_view text);

    Ref<Line> m_line;
    std::size_t m_maxLength = std::string::npos;
    InputMode m_inputMode = InputMode::Any;
    ReturnKey m_returnKey = ReturnKey::Default;
    bool m_fontChosen = false;
};

} // namespace engine
