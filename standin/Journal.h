/*
 * Passes lines on to a log and collects faults and received requests until they are taken. It has
 * no lock of its own, so its callers must take turns.
 */
#pragma once

#include "standin/Server.h"

#include <deque>
#include <fmt/format.h>

namespace standin {

/// What the server has seen and has to say.
class Journal {
public:
    explicit Journal(std::function<void(std::string_view)> log = {}) : m_log(std::move(log)) {}

    void log(std::string_view line) const
    {
        // Calling an empty std::function would throw, and the log is optional.
        if (m_log)
            m_log(fmt::format("[stand-in] {}", line));
    }

    /// Something that a test must fail on.
    void fault(std::string line)
    {
        // Logged first, since the next line moves the text away.
        log(line);
        keep(m_faults, std::move(line));
    }

    void received(ReceivedRequest request) { keep(m_requests, std::move(request)); }

    std::vector<std::string> takeFaults() { return take(m_faults); }
    std::vector<ReceivedRequest> takeRequests() { return take(m_requests); }

private:
    /// In ordinary play nobody takes them.
    static constexpr std::size_t kMostKept = 4096;

    template <class T>
    static void keep(std::deque<T>& kept, T entry)
    {
        // Entries come in one at a time and only here, so testing for equality is enough. The
        // 4097th pushes out the oldest.
        if (kept.size() == kMostKept)
            kept.pop_front();
        kept.push_back(std::move(entry));
    }

    template <class T>
    static std::vector<T> take(std::deque<T>& kept)
    {
        // Moves the entries out and then drops their emptied shells, so a second take returns only
        // what came in between.
        std::vector<T> taken(std::move_iterator(kept.begin()), std::move_iterator(kept.end()));
        kept.clear();
        return taken;
    }

    std::function<void(std::string_view)> m_log;
    std::deque<std::string> m_faults;
    std::deque<ReceivedRequest> m_requests;
};

} // namespace standin
