#include "shell/play/Profile.h"

#include "engine/base/ThreadTime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/play/Sight.h"

#include <sys/resource.h>

namespace play {
namespace {

using namespace engine;

constexpr int kFramesPerSample = 15;

/// The topmost popup, or else the layer that the scene was made for.
Node* frontScreen()
{
    const Director& director = Director::instance();
    if (const auto popups = director.popups(); !popups.empty())
        return popups.back();
    const Scene* scene = director.runningScene();
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

} // namespace

void Profile::charge(const std::function<void()>& work)
{
    const auto& reading = TextureCache::instance().statistics().reading;
    const auto before = threadTime();
    const auto readingBefore = reading;
    work();
    m_charged += threadTime() - before;
    m_chargedReading += reading - readingBefore;
}

void Profile::endFrame(shell::Phone& phone)
{
    Node* front = frontScreen();
    std::erase_if(m_open, [](const Weak<Node>& screen) { return !screen; });
    const bool opens = front && std::ranges::count(m_open, front, &Weak<Node>::get) == 0;
    if (opens)
        m_open.emplace_back(front);

    if (opens || (front && ++m_frames % kFramesPerSample == 0)) {
        const int& drawCalls = Renderer::instance().statistics().drawCalls;
        const int callsBefore = drawCalls;
        charge([] { Director::instance().draw(); });
        phone.window().present();

        Screen& screen = m_screens[classOf(*front)];
        (opens ? screen.openings : screen.frames).add(m_charged);
        if (opens)
            screen.warmOpenings.add(m_charged - m_chargedReading);
        screen.mostDrawCalls = std::max(screen.mostDrawCalls, drawCalls - callsBefore);
        if (!m_firstFrame)
            m_firstFrame = std::chrono::steady_clock::now() - m_start;
    }
    m_charged = {};
    m_chargedReading = {};
}

void Profile::print() const
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("profile launch {:.0f}\nprofile memory {}\n", m_firstFrame.value_or(Milliseconds()).count(),
               usage.ru_maxrss / 1024);
    for (const auto& [name, screen] : m_screens) {
        screen.openings.forEach([&](double ms) { fmt::print("profile opening {} {:.2f}\n", name, ms); });
        screen.warmOpenings.forEach([&](double ms) { fmt::print("profile warm {} {:.2f}\n", name, ms); });
        screen.frames.forEach([&](double ms) { fmt::print("profile frame {} {:.2f}\n", name, ms); });
        fmt::print("profile calls {} {}\n", name, screen.mostDrawCalls);
    }
}

} // namespace play
