/*
 * Passes what the platform's keyboard reports to the focused handler. The handler that was told of
 * the keyboard is remembered apart from the focus, so that it also hears of the hiding after
 * losing the focus. Handlers are locked around their callbacks, since these may release them or
 * move the focus.
 */
#include "engine/input/InputMethod.h"

#include <algorithm>
#include <utility>

namespace engine {

void InputMethod::attach(TextInputHandler* handler)
{
    const Ref<TextInputHandler> next = handler;
    // The focus moves before either handler hears of it, so focused() already gives the new one
    // inside onFocusLost.
    const Ref<TextInputHandler> previous = std::exchange(m_focused, handler).lock();
    if (previous.get() != handler) {
        if (previous)
            previous->onFocusLost();
        // onFocusLost may have moved the focus again; then this handler must not be told that it
        // gained it.
        if (focused() == handler)
            handler->onFocusGained();
    }
    // Asked even when the focus stays, since the player may have put the keyboard away.
    if (focused() == handler)
        keyboardRequested.emit(true);
}

void InputMethod::detach(const TextInputHandler* handler)
{
    const Ref<TextInputHandler> previous = m_focused.lock();
    if (!previous || previous.get() != handler)
        return;
    // Cleared before the callbacks, so a second detach from within them returns at once.
    m_focused.reset();
    keyboardRequested.emit(false);
    previous->onFocusLost();
}

void InputMethod::insertText(std::string_view text)
{
    while (!text.empty()) {
        // "ab\ncd" gives "ab", "\n" and "cd": a line feed found at 0 is raised to a length of 1,
        // and substr clips the length when none is found.
        const std::string_view piece = text.substr(0, std::max<std::size_t>(text.find('\n'), 1));
        text.remove_prefix(piece.size());
        if (const auto handler = m_focused.lock())
            handler->onInsertText(piece);
    }
}

void InputMethod::deleteBackward()
{
    if (const auto handler = m_focused.lock())
        handler->onDeleteBackward();
}

void InputMethod::keyboardWillShow(const Rect& keyboard)
{
    // The focus moved while the keyboard was up: the handler told earlier gets its hide, with the
    // old rectangle, before the new one gets its show.
    if (m_covered.get() != focused())
        keyboardWillHide();
    m_keyboard = keyboard;
    m_covered = m_focused;
    if (const auto handler = m_covered.lock())
        handler->onKeyboardWillShow(keyboard);
}

void InputMethod::keyboardWillHide()
{
    if (const auto handler = std::exchange(m_covered, nullptr).lock())
        handler->onKeyboardWillHide({m_keyboard.origin, {m_keyboard.size.width, 0}});
}

} // namespace engine
