#pragma once

#include "shell/Phone.h"

#include <chrono>

union SDL_Event;

namespace shell {

/// Joins the phone to the person at the desktop: mouse, keys, input method, browser, and frames in real time.
class Desktop : public engine::Object {
public:
    explicit Desktop(Phone& phone);

    /// Plays until the game quits, the window is closed or the process is asked to end.
    void run(bool drawing);

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    engine::Vec2 toWorld(int x, int y) const;

    Phone& m_phone;
    bool m_composing = false;
    bool m_closed = false;
};

/// Keeps a loop to the frame rate that the director asks for.
class FrameLimiter {
public:
    void waitForNextFrame();

private:
    std::chrono::steady_clock::time_point m_due;
};

/// Drops the window's events, and tells whether one of them asked the program to end.
bool isAskedToEnd();

} // namespace shell
