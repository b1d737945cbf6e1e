#pragma once

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "shell/JavaVm.h"
#include "shell/play/StandIn.h"

#include <deque>
#include <map>
#include <mutex>

namespace play {

/// What the game has done that is not on screen, since the player last acted; and what it has done wrong.
class Journal : public engine::Object {
public:
    enum class Kind { Log, Sound, Url, Call };

    /// `standIn` may be null.
    Journal(shell::JavaVm& java, StandIn* standIn);

    void forgetSoFar();
    /// Each removes the oldest entry that matches, and tells whether there was one.
    bool take(Kind kind, std::string_view part);
    bool takeRequest(std::string_view name, const standin::Fields& fields);
    /// For failure messages: the entries, or the requests with the fields that were looked for.
    std::string describe(Kind kind);
    std::string describeRequests(std::string_view name, const standin::Fields& fields);
    std::string endOfLog();

    /// Fails for a defect that was logged, or a fault that the stand-in found, unless it holds an allowed text.
    void failOnDefects();
    void allow(std::string part) { m_allowed.push_back(std::move(part)); }
    /// A defect that the play itself found on screen, for the next `failOnDefects`.
    void noteDefect(std::string defect);

private:
    void hearLog(engine::LogLevel level, std::string_view line);
    void note(Kind kind, std::string text);
    void catchUp();

    shell::JavaVm& m_java;
    StandIn* m_standIn;
    std::vector<standin::ReceivedRequest> m_requests;
    std::vector<std::string> m_allowed;

    std::mutex m_mutex; ///< For the three below, since any thread logs.
    std::map<Kind, std::vector<std::string>> m_entries;
    std::vector<std::string> m_defects;
    std::deque<std::string> m_endOfLog;
    engine::LogListener m_listener;
};

} // namespace play
