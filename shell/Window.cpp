/*
 * Opens the window through SDL and looks after its OpenGL ES context. Construction goes in a fixed
 * order: hints, video driver, context attributes, window, context. The context is not stored: it
 * is looked up as the thread's current one, so replacing or destroying it belongs on the thread
 * that made it. Sizes come in two units, window units for mouse events and pixels for drawing.
 */
#include "shell/Window.h"

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

namespace shell {
namespace {

constexpr int kRoomForTitleBar = 64;
constexpr int kSmallestWindow = 120;
constexpr int kColorBits = 8;
constexpr int kDepthBits = 16;
constexpr int kStencilBits = 8;

[[noreturn]] void fail(std::string_view what)
{
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

void startVideo(bool headless)
{
    if (headless) {
        // The override priority beats the SDL environment variables, so a headless run stays
        // headless whatever the user's shell sets. The plain hint further down yields to them.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            fail("cannot draw off screen");
        return;
    }
    // Named, since SDL would otherwise fall back on a window that nobody can see.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error("there is no display to open a window on; --headless runs without one");
}

void describeContext()
{
    // SDL reads these when it creates the window as well as the context, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
}

void deleteContext()
{
    if (const auto context = SDL_GL_GetCurrentContext()) {
        // The renderer is told first, while the context still exists. On the first call from the
        // constructor none is current, and nothing happens.
        engine::Renderer::instance().contextDestroyed();
        SDL_GL_DeleteContext(context);
    }
}

WindowSize fitToDesktop(WindowSize size)
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return size;
    // The 1.0 keeps a window from being enlarged. A size of 1080 by 1920 on a desktop of 1280 by
    // 1024 leaves 960 for the height, so the scale is 0.5 and the window 540 by 960.
    const double scale =
        std::min({1.0, 1.0 * desktop.w / size.width, 1.0 * (desktop.h - kRoomForTitleBar) / size.height});
    return {static_cast<int>(size.width * scale), static_cast<int>(size.height * scale)};
}

} // namespace

Window::Window(WindowSize size, bool headless) : m_headless(headless)
{
    // The engine calls the system's ES library directly, and only an EGL context is sure to serve that.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    startVideo(headless);
    describeContext();
    if (!headless)
        size = fitToDesktop(size);
    m_window = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        fail("cannot open a window");
    SDL_SetWindowMinimumSize(m_window, kSmallestWindow, kSmallestWindow);
    // SDL may switch text input on along with the video subsystem; it starts out off here.
    SDL_StopTextInput();
    replaceContext();
}

Window::~Window()
{
    // The context goes before the window that it draws to, and the window before the subsystem.
    deleteContext();
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Size Window::pixelSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return {width, height};
}

engine::Vec2 Window::toPixel(int x, int y) const
{
    // Starts at 1 so that the division holds even if SDL leaves it untouched. With a window 400
    // wide and 800 pixels to draw on, (100, 50) becomes (200, 100); the ratio of the widths serves
    // both axes.
    int width = 1;
    SDL_GetWindowSize(m_window, &width, nullptr);
    return engine::Vec2(x, y) * (pixelSize().width / static_cast<float>(width));
}

void Window::present()
{
    SDL_GL_SwapWindow(m_window);
    // Off screen a swap does nothing, and the driver would pile up frames that it has yet to rasterise.
    if (m_headless)
        glFinish();
}

void Window::replaceContext()
{
    deleteContext();
    // Creating a context also makes it current, which the next call and the engine's GL calls
    // depend on.
    if (!SDL_GL_CreateContext(m_window))
        fail("cannot start OpenGL ES 2");
    // The interval applies to the current context, so each new one needs it set again. A driver
    // that refuses is no error.
    SDL_GL_SetSwapInterval(1);
}

} // namespace shell
