#pragma once

#include "engine/input/Touch.h"
#include "engine/text/TextField.h"
#include "engine/widget/EditBox.h"

/// The part of the design height that the soft keyboard covers, from the window-change hook's two heights.
float keyboardCover(int fullHeight, int visibleHeight);

/// What a screen that lifts its input bar itself does on the window-change hook: the bar stops what it was doing;
/// once the keyboard has gone it sinks back to y 0 after 0.2 s, otherwise it rises to `liftedY` in 0.3 s.
///
///     followKeyboard(*m_inputNode, fullHeight, visibleHeight, keyboardCover(fullHeight, visibleHeight) - 250 *
///     g_scale);
void followKeyboard(engine::Node& bar, int fullHeight, int visibleHeight, float liftedY);

/// Moves a view up while the soft keyboard would cover it.
class KeyboardAvoider : public engine::Object {
public:
    KeyboardAvoider();

    /// The place where the view is now is its home.
    void setRootView(engine::Node* view);
    void keyboardWillShow(const engine::Rect& keyboard);
    void keyboardWillHide();

private:
    void onViewHeightChanged(int fullHeight, int visibleHeight);
    void moveAbove(float worldY, float delay);

    engine::Weak<engine::Node> m_view;
    float m_homeY = 0;
    float m_homeBottom = 0; ///< In the world.
    bool m_keyboardShows = false;
};

/// What the two text fields with a blinking cursor share. They see touches at priority 0, and swallow none.
class CursorTextField : public engine::TextField, public engine::TouchHandler {
public:
    /// The placeholder is also the first text.
    CursorTextField(std::string_view placeholder, std::string_view fontName, float fontSize);

    /// The area that takes taps, around the field's anchor. Without one, that is the text's.
    void setDesignedSize(engine::Size size) { m_designSize = size; }
    engine::Size getDesignedSize() const { return m_designSize; }
    void setRootView(engine::Node* view) { m_avoider.setRootView(view); }
    /// In bytes; at first 100.
    void setLimitNum(std::size_t bytes) { m_limit = bytes; }
    std::size_t getLimitNum() const { return m_limit; }
    /// A password shows as stars, and is never logged.
    void setIsPsw(bool isPassword) { m_isPassword = isPassword; }
    bool getIsPsw() const { return m_isPassword; }

    void setString(std::string_view text);
    void openIME();
    void closeIME();
    /// True from openIME(), false from closeIME().
    engine::Signal<bool> imeSwitched;

    void onEnter() override;
    void onExit() override;
    void onFocusGained() override { m_cursor->setVisible(true); }
    void onFocusLost() override { m_cursor->setVisible(false); }
    void onKeyboardWillShow(const engine::Rect& keyboard) override { m_avoider.keyboardWillShow(keyboard); }
    void onKeyboardWillHide(const engine::Rect&) override { m_avoider.keyboardWillHide(); }

protected:
    bool isInTouchArea(engine::Vec2 world) const;

private:
    engine::Ref<engine::Node> m_cursor;
    KeyboardAvoider m_avoider;
    engine::Size m_designSize;
    std::size_t m_limit = 100;
    bool m_isPassword = false;
};

/// The usual text input. A tap on it opens the keyboard and a tap elsewhere closes it. It appends what is typed, as
/// long as the text stays *below* the limit, but erases nothing: on a backspace its owner calls setString().
class DTCursorTextField : public CursorTextField {
public:
    using CursorTextField::CursorTextField;
    static engine::Ref<DTCursorTextField> textFieldWithPlaceHolder(std::string_view placeholder,
                                                                   std::string_view fontName, float fontSize);

    engine::Signal<const std::string&> textInput;   ///< Each piece before it is appended; empty for a backspace.
    engine::Signal<const std::string&> textChanged; ///< The whole text afterwards.
    engine::Signal<> limitReached;

    /// Closes the keyboard and then clears the text, as the return key does.
    void sendMessage();

    void onInsertText(std::string_view piece) override;
    void onDeleteBackward() override;
    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch& touch) override;
};

/// A text input that edits itself, and wraps between words at its designed width, as a label's lines end, by line
/// feeds in its text. Its owner opens it, and any touch closes it.
class SimpleCursorTextField : public CursorTextField {
public:
    SimpleCursorTextField(std::string_view placeholder, std::string_view fontName, float fontSize);

    engine::Signal<const std::string&> textChanged;

    void onInsertText(std::string_view piece) override;
    void onDeleteBackward() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    /// The text with a line feed where its last line ends, as often as it is too wide for the designed width.
    std::string wrapped(std::string text) const;
    void change(const std::string& text);
};

/// An edit box that reports what is typed, and lifts a view above the keyboard.
class InputTextArea : public engine::EditBox {
public:
    using EditBox::EditBox;

    engine::Signal<const std::string&> textInput; ///< Each piece; empty for a backspace.
    engine::Signal<bool> keyboardShown;

    void setRootView(engine::Node* view) { m_avoider.setRootView(view); }

    void onInsertText(std::string_view piece) override;
    void onDeleteBackward() override;
    void onKeyboardWillShow(const engine::Rect& keyboard) override;
    void onKeyboardWillHide(const engine::Rect& keyboard) override;

private:
    KeyboardAvoider m_avoider;
    bool m_keyboardShows = false;
};

/// A bare edit box for a chat line. It keeps its own text, reports nothing and moves nothing; what is typed is only
/// logged.
class ChatInputBox : public engine::EditBox {
public:
    using EditBox::EditBox;
    static engine::Ref<ChatInputBox> CreateBox(engine::Size size);

    void onInsertText(std::string_view piece) override;
    void onDeleteBackward() override;
};

/// A line of text on the plate of a sent message.
class ChatBox : public engine::Node {
public:
    ChatBox();

    void setString(std::string_view text) { m_label->setText(text); }

private:
    engine::Ref<engine::Label> m_label;
};
