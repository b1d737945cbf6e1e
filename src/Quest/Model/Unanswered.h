#pragma once

#include "engine/base/Clock.h"

#include <deque>
#include <optional>

/// What was asked in requests whose replies come in order but do not say what they answer.
template <class Question>
class Unanswered {
public:
    /// Also gives up on old questions, so that one lost reply does not shift all later ones.
    void add(Question question)
    {
        const std::int64_t now = engine::Clock::instance().nowMs();
        std::erase_if(m_entries, [now](const Entry& entry) { return now - entry.askedMs > kPatienceMs; });
        m_entries.push_back({question, now});
    }

    /// The question that a reply answers; none for a reply that nobody asked for.
    std::optional<Question> take()
    {
        if (m_entries.empty())
            return std::nullopt;
        const Question question = m_entries.front().question;
        m_entries.pop_front();
        return question;
    }

private:
    static constexpr int kPatienceMs = 8000;

    struct Entry {
        Question question;
        std::int64_t askedMs;
    };

    std::deque<Entry> m_entries;
};
