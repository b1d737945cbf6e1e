#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Label;
}

/// Keeps a count-down in a label, and calls back when the time is up. It runs for as long as the screen holds it.
///
///     m_countDown = CountDownHelper::create(secondsLeft, m_timeLabel);
///     m_countDown->start(this, &Arena::onCooledDown);
class CountDownHelper : public engine::Object {
public:
    /// While this is set the label shows the local time of day, and nothing ever ends.
    bool m_clockMode = false;

    CountDownHelper(int seconds, engine::Label* label);
    /// Null without a label.
    static engine::Ref<CountDownHelper> create(int seconds, engine::Label* label);

    /// "h:mm:ss", or "mm:ss" for less than an hour.
    static std::string getCHTime(int seconds);
    /// Always "mm:ss", the minutes going past 59; a negative span reads as 00:00.
    static std::string minutesText(int seconds);
    /// The whole seconds until a moment on the client's clock, in seconds since the epoch; 0 once it has passed.
    static int surplusLeftTime(std::int64_t endTime);

    /// The seconds to count from the start.
    void setTime(int seconds) { m_duration = seconds; }
    /// Counts down to this moment instead. A negative one returns to the duration.
    void setEndTime(std::int64_t endTime) { m_endTime = endTime; }
    /// `onComplete` is a method of `target` or a lambda. It may start the count-down again, or drop it.
    template <class T, class Handler>
    void setCompleteSelector(T* target, Handler onComplete)
    {
        m_onComplete = engine::callback(target, onComplete);
    }

    /// Counts from now, or from an earlier reading of Clock::nowMs(). The label is set at once, and with no time
    /// left the callback comes at once too.
    void start(std::optional<std::int64_t> startMs = {});
    template <class T, class Handler>
    void start(T* target, Handler onComplete)
    {
        setCompleteSelector(target, onComplete);
        start();
    }
    void end() { unscheduleAll(); }

    /// What is left of the duration if it began at `startMs`; negative when it is overdue.
    int surplusTime(std::int64_t startMs) const;
    /// The seconds that the running count-down has left.
    int remaining() const;

private:
    void update();

    int m_duration;
    std::int64_t m_endTime = -1;
    std::int64_t m_startMs = 0;
    engine::Ref<engine::Label> m_label;
    std::function<void()> m_onComplete;
};
