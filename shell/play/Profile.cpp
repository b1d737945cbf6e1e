/*
 * Measures what the screens of a launch cost and writes the figures as lines of text. Work of the
 * game is charged to the frame under way; at the end of the frame, a draw may be added and the sum
 * filed under the class of the screen in front, or else it is dropped. The charges start from zero
 * again with every frame. What the memory holds is written while the game runs, and the durations
 * are written when they are asked for.
 */
#include "shell/play/Profile.h"

#include "engine/base/ThreadTime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/GlyphAtlas.h"
#include "shell/BlockPool.h"
#include "shell/play/Sight.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <sstream>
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
    // Popups are in front of the scene, so the last of them wins. The result is null if there is
    // no popup and the scene is missing or empty.
    const Director& director = Director::instance();
    if (const auto popups = director.popups(); !popups.empty())
        return popups.back();
    const Scene* scene = director.runningScene();
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

/// Writes all of a text to the standard output in one call where it can: several clients are processes that share one
/// output, and no line of one may run into another's.
void writeWhole(std::string_view text)
{
    // What was printed through stdio must go out first, since write passes by its buffer and would
    // overtake it.
    std::fflush(stdout);
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing counts as a failure too, otherwise the loop could go on for ever.
        // After a partial write the loop continues with the rest.
        if (written <= 0) {
            fmt::print(stderr, "quorvel: the profile could not be written: {}\n", std::strerror(errno));
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// The process's resident and anonymous kilobytes, the main heap's among them; zeros where the system tells neither.
struct Resident {
    long total = 0;
    long anonymous = 0;
};

// Lines whose second field is not a number, such as the heading with the address range, are passed
// over. If the file cannot be opened, the loop does not run and both figures stay 0.
Resident readResident()
{
    Resident resident;
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        std::istringstream fields(line);
        std::string name;
        long kilobytes = 0;
        if (!(fields >> name >> kilobytes))
            continue;
        if (name == "Rss:")
            resident.total = kilobytes;
        else if (name == "Anonymous:")
            resident.anonymous = kilobytes;
    }
    return resident;
}

constexpr std::size_t kilobytes(std::size_t bytes)
{
    return bytes / 1024;
}

} // namespace

// Adds to the sums, so one frame can be charged in several pieces. The time spent reading pictures
// is also part of the whole charge, and is kept apart only so that it can be subtracted later.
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
    // Screens that are gone are dropped first, so the list holds only living ones. A new screen of
    // the same class is another node and counts as an opening again.
    std::erase_if(m_open, [](const Weak<Node>& screen) { return !screen; });
    const bool opens = front && std::ranges::count(m_open, front, &Weak<Node>::get) == 0;
    if (opens)
        m_open.emplace_back(front);

    // The count advances only on frames that open nothing and have a screen in front, as the tests
    // before it cut it off. Every fifteenth of those is drawn, and an opening is always drawn.
    if (opens || (front && ++m_frames % kFramesPerSample == 0)) {
        const int& drawCalls = Renderer::instance().statistics().drawCalls;
        const int callsBefore = drawCalls;
        // Drawing is part of the frame's cost, so it is charged before the sum is filed.
        // Presenting stays outside the charge.
        charge([] { Director::instance().draw(); });
        phone.window().present();

        // Figures are gathered by class, so two popups of one class share a record.
        Screen& screen = m_screens[classOf(*front)];
        (opens ? screen.openings : screen.frames).add(m_charged);
        // An opening charged with 80 ms, of which 30 ms went into reading pictures, is 50 ms warm.
        if (opens)
            screen.warmOpenings.add(m_charged - m_chargedReading);
        screen.mostDrawCalls = std::max(screen.mostDrawCalls, drawCalls - callsBefore);
        if (!m_firstFrame)
            m_firstFrame = std::chrono::steady_clock::now() - m_start;
    }
    // Cleared after undrawn frames too, so a sample holds the work of its own frame and not of
    // those skipped before it.
    m_charged = {};
    m_chargedReading = {};

    const auto minute = static_cast<int>(
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - m_start).count());
    // Minutes without a screen in front are not made up for: if the last line was for minute 3 and
    // a screen is back in minute 6, one line follows, for 6.
    if (front && minute >= m_minutesHeld + 1) {
        m_minutesHeld = minute;
        printHoldings(minute, *front);
    }
}

void Profile::printHoldings(int minute, const Node& front) const
{
    const TextureCache::Holdings textures = TextureCache::instance().holdings();
    const GlyphAtlas::Holdings glyphs = GlyphAtlas::instance().holdings();
    const struct mallinfo2 heap = mallinfo2();
    const Resident resident = readResident();
    fmt::memory_buffer text;
    auto out = std::back_inserter(text);
    // The order of the figures is the format that a reader of these lines relies on. Sizes are in
    // kilobytes, rounded down.
    fmt::format_to(out, "profile held {} {} textures {} {} {} {} glyphs {} {} {} driver {}", minute, classOf(front),
                   textures.textures, kilobytes(textures.bytesHere), kilobytes(textures.bytesInDriver),
                   kilobytes(textures.bytesWaiting), glyphs.pages, kilobytes(glyphs.bytesHere),
                   kilobytes(glyphs.bytesInDriver), kilobytes(Texture::bytesInDriverOfAll()));
    // Both the function and what it returns may be null. The line then has no pool figures, so
    // they cannot be found by counting words from the start.
    if (const shell::BlockPools* pools = shell::allocationPools ? shell::allocationPools() : nullptr) {
        for (const shell::BlockPool* pool : {&pools->frames(), &pools->pictures()}) {
            const shell::BlockPool::Counts counts = pool->counts();
            fmt::format_to(out, " pool {} {} {}", kilobytes(pool->blockBytes()), counts.out, counts.holding);
        }
    }
    fmt::format_to(out, " heap {} {} {} anonymous {} resident {}\n", kilobytes(heap.uordblks), kilobytes(heap.fordblks),
                   kilobytes(heap.hblkhd), resident.anonymous, resident.total);
    writeWhole({text.data(), text.size()});
}

void Profile::print() const
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::memory_buffer text;
    auto out = std::back_inserter(text);
    // Linux gives ru_maxrss in kilobytes, so this prints megabytes, unlike the lines on holdings.
    // The launch shows 0 if no frame was drawn.
    fmt::format_to(out, "profile launch {:.0f}\nprofile memory {}\n", m_firstFrame.value_or(Milliseconds()).count(),
                   usage.ru_maxrss / 1024);
    for (const auto& [name, screen] : m_screens) {
        screen.openings.forEach([&](double ms) { fmt::format_to(out, "profile opening {} {:.2f}\n", name, ms); });
        screen.warmOpenings.forEach([&](double ms) { fmt::format_to(out, "profile warm {} {:.2f}\n", name, ms); });
        screen.frames.forEach([&](double ms) { fmt::format_to(out, "profile frame {} {:.2f}\n", name, ms); });
        fmt::format_to(out, "profile calls {} {}\n", name, screen.mostDrawCalls);
    }
    writeWhole({text.data(), text.size()});
}

} // namespace play
