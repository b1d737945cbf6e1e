#pragma once

#include "engine/base/Object.h"
#include "net/base/Settings.h"
#include "shell/JavaVm.h"
#include "shell/Options.h"
#include "shell/PaySheet.h"
#include "shell/SoftKeyboard.h"
#include "shell/Window.h"

#include <future>

namespace shell {

/// What the client takes for its phone: a screen, a Java side, a package, a writable directory and a life cycle.
/// A process has one. Whatever fails throws `std::runtime_error`.
class Phone : public engine::Object {
public:
    explicit Phone(const Options& options);

    /// Loads the client and gives it its first surface.
    void launch(const net::Settings& settings);
    bool isLaunched() const { return m_launched; }
    /// Whether the game has asked to be closed.
    bool hasQuit() const;
    /// Closes the game in good order.
    void close();

    /// Advances the game by the time that the engine's clock has moved.
    void step();
    void draw();

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }
    /// Replaces the GL context, as may happen in the background.
    void loseContext();
    /// Has the accelerometer report a vigorous shake.
    void shake();
    /// A soft keyboard this many points tall comes while a text field has the focus; 0 is none, as at first.
    void setSoftKeyboard(float points);
    /// Null until a height is set.
    SoftKeyboard* softKeyboard() const { return m_keyboard.get(); }

    Window& window() { return m_window; }
    JavaVm& java() { return m_java; }

private:
    Phone(const Options& options, std::future<JavaVm> java, std::future<void> client);

    std::filesystem::path m_client;
    WindowSize m_screenSize;
    Window m_window;
    JavaVm m_java;
    engine::Ref<SoftKeyboard> m_keyboard;
    engine::Ref<PaySheet> m_paySheet;
    bool m_launched = false;
    bool m_inBackground = false;
};

} // namespace shell
