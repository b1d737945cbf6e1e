/*
 * Writes the time left, or the time of day, into a label twice a second until the time is up.
 * start() fixes the beginning and update() does the rest, taking the seconds from remaining(),
 * which counts either to a set moment or from the start over a duration.
 */
#include "Common/Util/CountDownHelper.h"

#include "Common/Util/LocalTime.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "engine/base/Clock.h"
#include "engine/text/Label.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kUpdateInterval = 0.5f;

std::string withDays(int seconds)
{
    if (seconds < kSecondsPerDay)
        return CountDownHelper::getCHTime(seconds);
    // 90061 seconds are 1 day and 3661 seconds, which hoursText() writes after the day count.
    return fmt::format("{}{} {}", seconds / kSecondsPerDay, tr("tDay", "common"), hoursText(seconds % kSecondsPerDay));
}

std::string timeOfDay()
{
    const std::tm local = localTime(Clock::instance().now());
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

CountDownHelper::CountDownHelper(int seconds, Label* label) : m_duration(seconds), m_label(label) {}

Ref<CountDownHelper> CountDownHelper::create(int seconds, Label* label)
{
    return label ? make<CountDownHelper>(seconds, label) : nullptr;
}

std::string CountDownHelper::getCHTime(int seconds)
{
    seconds = std::max(seconds, 0);
    return seconds >= kSecondsPerHour ? hoursText(seconds) : minutesText(seconds);
}

std::string CountDownHelper::minutesText(int seconds)
{
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

int CountDownHelper::surplusLeftTime(std::int64_t endTime)
{
    // Rounding now up leaves only whole seconds: at 10001 ms now counts as 11, so an end at 12 is
    // 1 second away.
    const std::int64_t nowRoundedUp = (Clock::instance().nowMs() + 999) / 1000;
    return std::max(0, saturate(endTime - nowRoundedUp));
}

void CountDownHelper::start(std::optional<std::int64_t> startMs)
{
    m_startMs = startMs.value_or(Clock::instance().nowMs());
    // Scheduled before the first update, because that one may find no time left and call end(),
    // which has to cancel this schedule too.
    schedule(&CountDownHelper::update, kUpdateInterval);
    update();
}

int CountDownHelper::surplusTime(std::int64_t startMs) const
{
    // Elapsed time is rounded down: 2900 ms into a duration of 10 seconds, 8 are left.
    return saturate(m_duration - (Clock::instance().nowMs() - startMs) / 1000);
}

int CountDownHelper::remaining() const
{
    return m_endTime < 0 ? std::max(0, surplusTime(m_startMs)) : surplusLeftTime(m_endTime);
}

void CountDownHelper::update()
{
    const int seconds = remaining();
    m_label->setText(m_clockMode ? timeOfDay() : withDays(seconds));
    if (m_clockMode || seconds > 0)
        return;
    // Stops before calling back, so that a callback which starts the count-down again keeps its
    // new schedule. The callback runs from a copy, as it may replace m_onComplete or release this
    // object; no member is touched afterwards.
    end();
    if (const auto onComplete = m_onComplete)
        onComplete();
}
