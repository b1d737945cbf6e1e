#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <stdexcept>

/// Gives the director a GL surface that needs no display, for as long as it lives.
class OffscreenSurface {
public:
    explicit OffscreenSurface(engine::Size pixels)
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Video is never shut down: unloading the driver would turn what it keeps for good into leaks.
        require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(bits, 8);
        require(SDL_GL_LoadLibrary(nullptr) == 0);
        m_window = SDL_CreateWindow("", 0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        require(m_window);
        m_context = SDL_GL_CreateContext(m_window);
        require(m_context);
        engine::Director::instance().surfaceCreated(pixels);
    }

    /// Hands the driver what has been drawn, as a window's swap does, without waiting for it to be drawn.
    void send()
    {
        static const auto flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        flush();
    }

    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    ~OffscreenSurface()
    {
        engine::Renderer::instance().contextDestroyed();
        SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
    }

private:
    static void require(bool success)
    {
        if (!success)
            throw std::runtime_error(SDL_GetError());
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};
