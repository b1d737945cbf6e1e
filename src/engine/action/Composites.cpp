// Actions that are made of other actions.

#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"

#include <algorithm>

namespace engine::act {

namespace {

using Actions = std::vector<Ref<Action>>;

/// Plays each of its children in a span of its own time. A child's callback may stop the whole at any point.
class Timetable final : public ActionOf<Timetable> {
public:
    Timetable() = default;
    Timetable(const Timetable& other) : ActionOf(other)
    {
        for (const Entry& entry : other.m_entries)
            add(entry.begin, entry.action->clone());
    }

    /// `handedOver` counts the references that exist only to hand the action over, this one included.
    void add(float begin, Ref<Action> action, int handedOver = 1)
    {
        // A child that is also used elsewhere could be running there when its turn comes.
        if (action->referenceCount() > handedOver)
            action = action->clone();
        setDuration(std::max(duration(), begin + action->duration()));
        m_entries.push_back({begin, std::move(action)});
    }

    void update(float progress) override
    {
        const float now = progress * duration();
        for (Entry& entry : m_entries) {
            if (!target())
                return;
            if (!entry.finished && (progress >= 1 || entry.begin == 0 || now + kTimeTolerance >= entry.begin))
                play(entry, now - entry.begin, progress >= 1);
        }
    }

    Ref<Action> reverse() const override
    {
        std::vector<Entry> entries;
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
            entries.push_back({duration() - (entry->begin + entry->action->duration()), entry->action->reverse()});
        auto reversed = make<Timetable>();
        for (Entry& entry : entries)
            reversed->add(entry.begin, std::move(entry.action));
        return reversed;
    }

private:
    struct Entry {
        float begin = 0;
        Ref<Action> action;
        bool finished = false;
    };

    void play(Entry& entry, float seconds, bool isLastUpdate)
    {
        Action& action = *entry.action;
        if (!action.target())
            action.start(target());
        const bool isOver = action.duration() == 0 || seconds + kTimeTolerance >= action.duration();
        // An ease may overshoot the end and come back, so what ends with the whole stays open until it is stopped.
        const bool endsWithWhole = action.duration() > 0 && entry.begin + action.duration() >= duration();
        entry.finished = isOver && !(endsWithWhole && &entry == &m_entries.back());
        action.update(isOver || isLastUpdate ? 1 : seconds / action.duration());
        if (entry.finished)
            action.stop();
    }

    void onStart() override
    {
        for (Entry& entry : m_entries)
            entry.finished = false;
    }

    void onStop() override
    {
        for (const Entry& entry : m_entries)
            entry.action->stop();
    }

    std::vector<Entry> m_entries;
};

/// An action that drives one other.
template <class Kind>
class Wrapper : public ActionOf<Kind> {
public:
    Wrapper(float duration, Ref<Action> inner) : ActionOf<Kind>(duration), m_inner(inner->clone()) {}
    Wrapper(const Wrapper& other) : ActionOf<Kind>(other), m_inner(other.m_inner->clone()) {}

protected:
    void onStart() override { m_inner->start(this->target()); }
    void onStop() override { m_inner->stop(); }

    /// Ends a round of the inner action and begins the next, unless one of its callbacks has stopped the whole.
    bool beginNextRound()
    {
        m_inner->stop();
        if (this->target())
            m_inner->start(this->target());
        return this->target() != nullptr;
    }

    Ref<Action> m_inner;
};

class Repeat final : public Wrapper<Repeat> {
public:
    Repeat(Ref<Action> inner, int times) : Wrapper(inner->duration() * times, inner), m_times(times) {}

    void update(float progress) override
    {
        const float rounds = progress * m_times;
        for (; m_round < m_times - 1 && rounds >= m_round + 1; ++m_round) {
            m_inner->update(1);
            if (!beginNextRound())
                return;
        }
        m_inner->update(rounds - m_round);
    }

    Ref<Action> reverse() const override { return repeat(m_inner->reverse(), m_times); }

private:
    void onStart() override
    {
        m_round = 0;
        Wrapper::onStart();
    }

    int m_times;
    int m_round = 0;
};

class Forever final : public Wrapper<Forever> {
public:
    explicit Forever(Ref<Action> inner) : Wrapper(0, inner) {}

    void step(float seconds) override
    {
        m_inner->step(seconds);
        if (!m_inner->isDone())
            return;
        const float late = m_inner->elapsed() - m_inner->duration();
        if (beginNextRound() && late > 0 && m_inner->duration() > 0)
            m_inner->step(std::fmod(late, m_inner->duration()));
    }

    void update(float) override {}
    bool isDone() const override { return false; }
    Ref<Action> reverse() const override { return forever(m_inner->reverse()); }
};

class Eased final : public Wrapper<Eased> {
public:
    Eased(Ref<Action> inner, Ease curve) : Wrapper(inner->duration(), inner), m_curve(std::move(curve)) {}

    void update(float progress) override { m_inner->update(progress >= 1 ? 1 : m_curve(progress)); }

    Ref<Action> reverse() const override
    {
        return eased(m_inner->reverse(), [curve = m_curve](float t) { return 1 - curve(1 - t); });
    }

private:
    Ease m_curve;
};

} // namespace

Ref<Action> sequence(Actions actions)
{
    auto timetable = make<Timetable>();
    for (Ref<Action>& action : actions)
        if (action)
            timetable->add(timetable->duration(), std::move(action));
    return timetable;
}

Ref<Action> spawn(Actions actions)
{
    auto timetable = make<Timetable>();
    for (Ref<Action>& action : actions)
        if (action)
            timetable->add(0, std::move(action));
    return timetable;
}

// The list holds one reference to each of its actions until the caller's statement ends, and the copy handed to the
// timetable another.
constexpr int kHeldByTheList = 2;

Ref<Action> sequence(std::initializer_list<Ref<Action>> actions)
{
    auto timetable = make<Timetable>();
    for (const Ref<Action>& action : actions)
        if (action)
            timetable->add(timetable->duration(), action, kHeldByTheList);
    return timetable;
}

Ref<Action> spawn(std::initializer_list<Ref<Action>> actions)
{
    auto timetable = make<Timetable>();
    for (const Ref<Action>& action : actions)
        if (action)
            timetable->add(0, action, kHeldByTheList);
    return timetable;
}

Ref<Action> repeat(Ref<Action> action, int times)
{
    if (!action || times <= 0)
        return delay(0);
    return make<Repeat>(action, times);
}

Ref<Action> forever(Ref<Action> action)
{
    return action ? make<Forever>(action) : nullptr;
}

Ref<Action> eased(Ref<Action> action, Ease curve)
{
    return action ? make<Eased>(action, std::move(curve)) : nullptr;
}

Ref<Action> tagged(int tag, Ref<Action> action)
{
    if (action)
        action->setTag(tag);
    return action;
}

} // namespace engine::act
