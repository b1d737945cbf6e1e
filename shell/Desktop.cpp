/*
 * Turns SDL's events into the game's touches, keys and text, and paces its frames. Each pass of
 * run() empties the event queue, steps the phone, draws if asked and then sleeps until the next
 * frame is due. The constructor connects the game's keyboard requests to SDL's text input and
 * installs the function that opens web pages. m_composing links the text events to the key events,
 * so that keys used to compose a word do not also act on the game.
 */
#include "shell/Desktop.h"

#include "engine/base/Log.h"
#include "engine/input/InputMethod.h"
#include "engine/input/Keys.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/OpenUrl.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

namespace shell {
namespace {

using engine::InputMethod;

// One number for press, move and release, so that they belong to the same touch.
constexpr int kMouseFinger = 0;

/// SDL hands a page to this program, and reports success even where it is missing.
bool canHandOverPages()
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // For "/usr/bin:/bin" the first pass looks in /usr/bin and the second in /bin, where no
        // colon is left and the loop ends. Empty entries are skipped, and a folder that cannot be
        // read counts as having no match.
        const auto end = folders.find(':');
        const std::filesystem::path folder(folders.substr(0, end));
        std::error_code error;
        if (!folder.empty() && std::filesystem::exists(folder / "xdg-open", error))
            return true;
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
    }
    return false;
}

bool openInBrowser(const std::string& url)
{
    // The desktop would open anything, local programs included, and some addresses come from a server.
    const bool isWebPage = url.starts_with("http://") || url.starts_with("https://");
    if (!isWebPage || !canHandOverPages() || SDL_OpenURL(url.c_str()) != 0) {
        engine::logWarning("The page cannot be opened on this desktop");
        return false;
    }
    return true;
}

/// As on a phone, the back key first puts the keyboard away.
void goBack()
{
    auto& input = InputMethod::instance();
    if (const auto* typing = input.focused())
        input.detach(typing);
    else
        engine::KeyDispatcher::instance().press(engine::Key::Back);
}

} // namespace

Desktop::Desktop(Phone& phone) : m_phone(phone)
{
    InputMethod::instance().keyboardRequested.connect(this, [this](bool wanted) {
        // A composition does not outlast the keyboard's opening or closing; a flag left set would
        // keep handleKey() from being called.
        m_composing = false;
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    });
    engine::setUrlOpener(openInBrowser);
}

void Desktop::run(bool drawing)
{
    FrameLimiter limiter;
    // A quit event found while the queue is emptied still lets this pass step and draw before the
    // loop ends.
    while (!m_closed && !m_phone.hasQuit()) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(event);
        m_phone.step();
        if (drawing)
            m_phone.draw();
        limiter.waitForNextFrame();
    }
}

void Desktop::handle(const SDL_Event& event)
{
    auto& touches = engine::TouchDispatcher::instance();
    switch (event.type) {
    case SDL_QUIT: m_closed = true; break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            touches.began({kMouseFinger, toWorld(event.button.x, event.button.y)});
        break;
    case SDL_MOUSEMOTION: touches.moved({kMouseFinger, toWorld(event.motion.x, event.motion.y)}); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            touches.ended({kMouseFinger, toWorld(event.button.x, event.button.y)});
        break;
    case SDL_KEYDOWN:
        if (!m_composing) // While a word is being composed, the keys are the input method's.
            handleKey(event);
        break;
    // An empty editing text means that the composition is over, so the keys act again.
    case SDL_TEXTEDITING: m_composing = event.edit.text[0] != '\0'; break;
    case SDL_TEXTINPUT:
        m_composing = false;
        InputMethod::instance().insertText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            m_phone.enterBackground();
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            m_phone.enterForeground();
        break;
    }
}

void Desktop::handleKey(const SDL_Event& event)
{
    const auto key = event.key.keysym.sym;
    // A held key acts once, except backspace, which goes on deleting.
    if (event.key.repeat && key != SDLK_BACKSPACE)
        return;
    switch (key) {
    case SDLK_BACKSPACE: InputMethod::instance().deleteBackward(); break;
    case SDLK_RETURN:
    // SDL reports Return as a key and not as typed text, so the line break is inserted here.
    case SDLK_KP_ENTER: InputMethod::instance().insertText("\n"); break;
    case SDLK_ESCAPE: goBack(); break;
    case SDLK_F1: engine::KeyDispatcher::instance().press(engine::Key::Menu); break;
    case SDLK_F2: m_phone.shake(); break;
    }
}

engine::Vec2 Desktop::toWorld(int x, int y) const
{
    return engine::Director::instance().frameToWorld(m_phone.window().toPixel(x, y));
}

void FrameLimiter::waitForNextFrame()
{
    using namespace std::chrono;
    // Read anew for each frame, so a changed rate applies from the next wait.
    const duration<double> interval(engine::Director::instance().animationInterval());
    // At 20 ms a frame, a frame due at 100 ms makes the next due at 120. If it is already 130,
    // that becomes the due time: there is no sleep, and the lost time is not made up by a burst of
    // short frames.
    m_due = std::max(m_due + duration_cast<steady_clock::duration>(interval), steady_clock::now());
    std::this_thread::sleep_until(m_due);
}

bool isAskedToEnd()
{
    bool asked = false;
    // The queue is emptied even after a quit is found, and the answer stays true through the
    // events behind it.
    for (SDL_Event event; SDL_PollEvent(&event);)
        asked |= event.type == SDL_QUIT;
    return asked;
}

} // namespace shell
