#pragma once

#include "engine/base/Geometry.h"
#include "shell/Options.h"

struct SDL_Window;

namespace shell {

/// A resizable window with a current OpenGL ES 2 context; headless, the context alone.
class Window {
public:
    /// Shrinks to fit the desktop, keeping its shape. Throws `std::runtime_error` if it cannot be opened.
    Window(WindowSize size, bool headless);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    engine::Size pixelSize() const;
    /// The pixel under a place that a mouse event names.
    engine::Vec2 toPixel(int x, int y) const;
    void present();

    /// Throws the context away with all that was loaded into it, as a phone may, and makes a new one.
    void replaceContext();

private:
    SDL_Window* m_window = nullptr;
    bool m_headless;
};

} // namespace shell
