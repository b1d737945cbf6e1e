#pragma once

#include "shell/Desktop.h"
#include "shell/Servers.h"
#include "shell/play/Journal.h"
#include "shell/play/Language.h"
#include "shell/play/Profile.h"
#include "shell/play/StandIn.h"
#include "shell/play/ThreadWatch.h"

namespace play {

/// One launch of the game under a script, and its time. The clock moves only by frames, and stands still while a
/// worker thread or the stand-in has work, so what a frame or a look sees does not depend on how fast the machine is.
/// Frames take real time only where somebody watches or the servers are elsewhere.
class Session {
public:
    /// Without `sharedStandIn` it starts a stand-in of its own, unless the options name a settings file.
    Session(const shell::Options& options, std::int64_t epochMs, std::unique_ptr<StandIn> sharedStandIn = nullptr);

    /// Starts the client, unless it has been started.
    void launch();
    /// One frame, in which this much time passes.
    void frame(double seconds = kFrameSeconds);
    void wait(double seconds);
    /// Plays until the condition holds, which it may at once. False if it does not within the time.
    bool waitUntil(const std::function<bool()>& condition, double seconds);
    /// Has the game do something between frames, such as take a touch.
    void runGame(const std::function<void()>& work);
    /// Closes the game in good order.
    void close();
    void setDate(std::int64_t epochMs);
    /// Waits until the worker threads and the stand-in have nothing left to do, without a frame.
    void settle();
    /// Brings the clock on to that time, if it is behind, in a single frame: for a client that has been waiting.
    void catchUp(std::int64_t epochMs);

    shell::Phone& phone() { return m_phone; }
    Journal& journal() { return m_journal; }
    LanguageWatch& language() { return m_language; }
    /// Fails the step if there is none.
    StandIn& standIn();

private:
    static constexpr double kFrameSeconds = 1.0 / 60;
    /// A label shown for less than this may escape the look for another language; looking at every frame costs.
    static constexpr int kFramesBetweenLanguageLooks = 6;

    /// Gives whether the stand-in then owes an answer; false without one.
    bool tellStandInTheTime();
    /// A frame's start: tells the stand-in the time and holds as `holdWhileOthersWork` does. A stand-in in another
    /// process is told and asked in one message.
    void tellTheTimeAndHold();
    void holdWhileOthersWork();
    void holdWhile(const std::function<bool()>& busy);
    bool isStandInElsewhere() const { return m_standIn && !m_servers.standIn(); }
    bool othersWork();

    std::unique_ptr<Profile> m_profile;            ///< Null unless asked for. It is made first, as it times the launch.
    std::future<shell::Servers> m_startingServers; ///< While the phone starts.
    bool m_drawing;
    shell::Phone m_phone;
    ThreadWatch m_threads; ///< Made after the threads of the GL driver and the VM; it watches the stand-in's.
    shell::Servers m_servers;
    std::unique_ptr<StandIn> m_standIn; ///< Null when a settings file was given.
    Journal m_journal;
    LanguageWatch m_language;
    int m_framesToLanguageLook = 0;
    shell::FrameLimiter m_limiter;
};

} // namespace play
