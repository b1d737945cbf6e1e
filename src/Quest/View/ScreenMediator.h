#pragma once

#include "mvc/Roles.h"

/// A mediator that passes notifications on to one screen, and ignores them while that is not there.
template <class Screen>
class ScreenMediator : public mvc::Mediator {
protected:
    void onScreen(std::string_view name, std::function<void(Screen&, const mvc::Notification&)> handler)
    {
        on(name, [this, handler = std::move(handler)](const mvc::Notification& notification) {
            if (const auto screen = m_screen.lock())
                handler(*screen, notification);
        });
    }
    void onScreen(std::string_view name, void (Screen::*method)())
    {
        onScreen(name, [method](Screen& screen, const mvc::Notification&) { (screen.*method)(); });
    }

    engine::Weak<Screen> m_screen;
};
