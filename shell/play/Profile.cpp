#include "shell/play/Profile.h"

#include "engine/base/ThreadTime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/play/Sight.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <iterator>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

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
    // Several clients are processes that share one output: each writes its whole profile in one call, so that no
    // line of one runs into another's.
    fmt::memory_buffer text;
    auto out = std::back_inserter(text);
    fmt::format_to(out, "profile launch {:.0f}\nprofile memory {}\n", m_firstFrame.value_or(Milliseconds()).count(),
                   usage.ru_maxrss / 1024);
    for (const auto& [name, screen] : m_screens) {
        screen.openings.forEach([&](double ms) { fmt::format_to(out, "profile opening {} {:.2f}\n", name, ms); });
        screen.warmOpenings.forEach([&](double ms) { fmt::format_to(out, "profile warm {} {:.2f}\n", name, ms); });
        screen.frames.forEach([&](double ms) { fmt::format_to(out, "profile frame {} {:.2f}\n", name, ms); });
        fmt::format_to(out, "profile calls {} {}\n", name, screen.mostDrawCalls);
    }
    std::fflush(stdout);
    std::string_view rest(text.data(), text.size());
    while (!rest.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            fmt::print(stderr, "quorvel: the profile could not be written: {}\n", std::strerror(errno));
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace play
