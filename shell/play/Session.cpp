#include "shell/play/Session.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "net/base/BackgroundWork.h"
#include "shell/play/Script.h"

#include <thread>

namespace play {
namespace {

using namespace std::chrono_literals;
using engine::Clock;

constexpr std::uint32_t kSeed = 1;
constexpr double kSecondsBetweenLooks = 0.1;
constexpr auto kPause = 50us;
constexpr auto kLongestHold = 120s;

std::future<shell::Servers> startServers(const shell::Options& options, const StandIn* shared)
{
    if (!shared)
        return shell::Servers::start(options);
    std::promise<shell::Servers> servers;
    servers.set_value(shell::Servers(shared->settings()));
    return servers.get_future();
}

} // namespace

Session::Session(const shell::Options& options, std::int64_t epochMs, std::unique_ptr<StandIn> sharedStandIn)
    : m_profile(options.profile ? std::make_unique<Profile>() : nullptr),
      m_startingServers(startServers(options, sharedStandIn.get())),
      m_drawing(!options.headless),
      m_phone(options),
      m_threads(shell::Servers::kStandInThreads),
      m_servers(m_startingServers.get()),
      m_standIn(sharedStandIn         ? std::move(sharedStandIn)
                : m_servers.standIn() ? std::make_unique<OwnStandIn>(*m_servers.standIn())
                                      : nullptr),
      m_journal(m_phone.java(), m_standIn.get())
{
    engine::seedRandom(kSeed);
    setDate(epochMs);
}

void Session::launch()
{
    if (m_phone.isLaunched())
        return;
    m_phone.launch(m_servers.settings());
    frame();
}

void Session::frame(double seconds)
{
    if (m_phone.hasQuit())
        return;
    // The game writes a request in its step, and it lies in the stand-in's sockets until the stand-in's thread comes to
    // it: it is answered in the time of the frame that sent it, however late that thread comes, not in the next one's.
    // A stand-in in another process waits for it itself when it is told the next time, which saves a message.
    if (m_standIn && !isStandInElsewhere())
        holdWhile([this] { return m_standIn->owesAnswer(); });
    Clock::instance().advance(seconds);
    tellTheTimeAndHold();
    runGame([this] { m_phone.step(); });
    if (m_profile && !m_phone.isInBackground())
        m_profile->endFrame(m_phone);
    if (--m_framesToLanguageLook <= 0) {
        m_framesToLanguageLook = kFramesBetweenLanguageLooks;
        for (auto& defect : m_language.look())
            m_journal.noteDefect(std::move(defect));
    }
    if (m_drawing)
        m_phone.draw();
    if (m_drawing || !m_standIn)
        m_limiter.waitForNextFrame();
}

void Session::wait(double seconds)
{
    // Asked each frame, so that a long wait ends as soon as it is asked to, not when its frames are all played.
    bool askedToEnd = false;
    for (auto frames = std::lround(seconds / kFrameSeconds); frames > 0 && !askedToEnd; --frames) {
        frame();
        askedToEnd = shell::isAskedToEnd();
    }
    m_journal.failOnDefects();
    if (askedToEnd)
        fail("interrupted");
}

bool Session::waitUntil(const std::function<bool()>& condition, double seconds)
{
    for (auto looks = std::lround(seconds / kSecondsBetweenLooks);; --looks) {
        // What the last frame sent may not have reached the stand-in yet; a look waits for it as a frame does.
        if (!m_phone.hasQuit())
            holdWhileOthersWork();
        if (condition())
            return true;
        if (looks <= 0 || m_phone.hasQuit())
            return false;
        wait(kSecondsBetweenLooks);
    }
}

void Session::runGame(const std::function<void()>& work)
{
    m_profile ? m_profile->charge(work) : work();
}

void Session::close()
{
    if (m_profile)
        m_profile->print();
    m_phone.close();
}

void Session::setDate(std::int64_t epochMs)
{
    Clock::instance().setStepped(epochMs);
    tellStandInTheTime();
}

void Session::settle()
{
    holdWhileOthersWork();
}

void Session::catchUp(std::int64_t epochMs)
{
    const auto behindMs = epochMs - Clock::instance().nowMs();
    if (behindMs <= 0)
        return;
    if (!m_phone.isLaunched())
        return setDate(epochMs);
    frame(static_cast<double>(behindMs) / std::milli::den);
}

StandIn& Session::standIn()
{
    if (!m_standIn)
        fail("this step needs the stand-in server, and --settings starts none");
    return *m_standIn;
}

bool Session::tellStandInTheTime()
{
    const std::chrono::system_clock::time_point now(std::chrono::milliseconds(Clock::instance().nowMs()));
    return m_standIn && m_standIn->setTime(now);
}

void Session::tellTheTimeAndHold()
{
    if (!isStandInElsewhere()) {
        tellStandInTheTime();
        return holdWhileOthersWork();
    }
    // As in `othersWork`, the question to the stand-in lies between two looks at our threads.
    const auto resting = m_threads.restingTime();
    const bool standInOwes = tellStandInTheTime();
    if (net::BackgroundWork::isUnderWay() || !resting || standInOwes || !m_threads.haveRestedSince(*resting))
        holdWhileOthersWork();
}

void Session::holdWhileOthersWork()
{
    holdWhile([this] { return othersWork(); });
}

void Session::holdWhile(const std::function<bool()>& busy)
{
    const auto limit = std::chrono::steady_clock::now() + kLongestHold;
    while (busy()) {
        if (std::chrono::steady_clock::now() > limit)
            fail("a worker thread or the stand-in has been busy for {} s", kLongestHold.count());
        std::this_thread::sleep_for(kPause);
    }
}

bool Session::othersWork()
{
    if (net::BackgroundWork::isUnderWay())
        return true;
    if (!isStandInElsewhere())
        return (m_standIn && m_standIn->owesAnswer()) || !m_threads.areAllAtRest();
    // A stand-in in another process is asked while none of ours runs, so that nothing passes between the two
    // unseen: a thread of ours that sends it something runs, and then one of its threads does.
    const auto resting = m_threads.restingTime();
    return !resting || m_standIn->owesAnswer() || !m_threads.haveRestedSince(*resting);
}

} // namespace play
