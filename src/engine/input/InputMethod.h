#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

#include <string_view>

namespace engine {

/// What the soft keyboard's return key says, in the order in which phones number the kinds. Whatever it says, it types
/// a line feed.
enum class ReturnKey { Default, Done, Send, Search, Go };

/// Takes typed text while it has the focus. The implementing class must also be an `Object`.
class TextInputHandler {
public:
    /// A piece of UTF-8: a key, a word from the input method, or "\n" alone for the return key.
    virtual void onInsertText(std::string_view piece) = 0;
    virtual void onDeleteBackward() = 0;
    virtual void onFocusGained() {}
    virtual void onFocusLost() {}
    /// A soft keyboard is about to cover `keyboard`, in world coordinates.
    virtual void onKeyboardWillShow(const Rect& /*keyboard*/) {}
    /// Follows every show, even when the handler has lost the focus in between.
    virtual void onKeyboardWillHide(const Rect& /*keyboard*/) {}
    /// Read by the platform when this handler asks for the keyboard.
    virtual ReturnKey returnKey() const { return ReturnKey::Default; }

protected:
    ~TextInputHandler() = default;
};

/// Joins the platform's keyboard to the one handler that has the focus.
class InputMethod : public Singleton<InputMethod> {
public:
    /// Takes the focus from whoever has it, and asks for the keyboard.
    void attach(TextInputHandler* handler);
    /// Does nothing unless `handler` has the focus.
    void detach(const TextInputHandler* handler);
    TextInputHandler* focused() const { return m_focused; }

    /// What the platform reports. Each line feed in `text` reaches the handler as a piece of its own.
    void insertText(std::string_view text);
    void deleteBackward();
    void keyboardWillShow(const Rect& keyboard);
    void keyboardWillHide();

    /// For the platform: whether the keyboard is wanted.
    Signal<bool> keyboardRequested;
    /// The window-change hook. The platform tells the window's full height and the part of it that stays visible, in
    /// pixels of the frame, after each keyboardWillShow() and keyboardWillHide() and whenever the keyboard changes its
    /// height. A screen that lifts its input bar above the keyboard listens while it is on stage; once the keyboard is
    /// gone the two heights are equal.
    Signal<int, int> viewHeightChanged;

private:
    Weak<TextInputHandler> m_focused;
    Weak<TextInputHandler> m_covered;
    Rect m_keyboard;
};

} // namespace engine
