#pragma once

#include "engine/base/Object.h"

#include <string>
#include <string_view>

enum MessageBoxType { MB_TYPE_OK, MB_TYPE_CLOSE, MB_TYPE_YES_NO };

/// The answer to a box. The back key answers MB_BUTTON_NO, whatever the type.
enum MessageBoxButton { MB_BUTTON_OK, MB_BUTTON_CLOSE, MB_BUTTON_YES, MB_BUTTON_NO };

/// The body of "showMessageBox".
///
///     showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, text, this, &Shop::onAnswer));
struct MessageBoxConf {
    MessageBoxType type = MB_TYPE_OK;
    /// A backslash followed by 'n' stands for a line break.
    std::string text;
    std::vector<std::function<void(MessageBoxButton)>> handlers;
    /// The box's node name, where scripts and the shell's monkey must tell it apart: "quitBox" asks whether to quit.
    std::string name = {};

    /// `handler` is a method of `target` or a lambda, and takes the button. It is not called once `target` has gone.
    template <class T, class Handler>
    void connect(T* target, Handler handler)
    {
        handlers.push_back(engine::callback(target, handler));
    }

    static MessageBoxConf createMessageBoxConf(MessageBoxType type, std::string_view text)
    {
        return {type, std::string(text), {}};
    }
    template <class T, class Handler>
    static MessageBoxConf createMessageBoxConf(MessageBoxType type, std::string_view text, T* target, Handler handler)
    {
        MessageBoxConf conf = createMessageBoxConf(type, text);
        conf.connect(target, handler);
        return conf;
    }
};

/// Sends "showMessageBox".
void showMessageBox(const MessageBoxConf& conf);

/// Asks a yes-or-no question. `onYes` is a method of `target` or a lambda, and takes nothing.
template <class T, class Handler>
void askYesNo(std::string_view question, T* target, Handler onYes)
{
    const auto onAnswer = [agreed = engine::callback(target, onYes)](MessageBoxButton button) {
        if (button == MB_BUTTON_YES)
            agreed();
    };
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, target, onAnswer));
}
