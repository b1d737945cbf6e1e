#include "Common/Util/CountDownHelper.h"

#include "Main/Game.h"
#include "engine/base/Clock.h"
#include "engine/text/Label.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kUpdateInterval = 0.5f;
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

std::string withHours(int seconds)
{
    return fmt::format("{}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

std::string withDays(int seconds)
{
    if (seconds < kDay)
        return CountDownHelper::getCHTime(seconds);
    return fmt::format("{}{} {}", seconds / kDay, tr("tDay", "common"), withHours(seconds % kDay));
}

std::string timeOfDay()
{
    const std::time_t now = Clock::instance().now();
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

int toInt(std::int64_t seconds)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
    return seconds >= kHour ? withHours(seconds) : fmt::format("{:02}:{:02}", seconds / kMinute, seconds % kMinute);
}

int CountDownHelper::surplusLeftTime(std::int64_t endTime)
{
    const std::int64_t nowRoundedUp = (Clock::instance().nowMs() + 999) / 1000;
    return std::max(0, toInt(endTime - nowRoundedUp));
}

void CountDownHelper::start(std::optional<std::int64_t> startMs)
{
    m_startMs = startMs.value_or(Clock::instance().nowMs());
    schedule(&CountDownHelper::update, kUpdateInterval);
    update();
}

int CountDownHelper::surplusTime(std::int64_t startMs) const
{
    return toInt(m_duration - (Clock::instance().nowMs() - startMs) / 1000);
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
    end();
    if (const auto onComplete = m_onComplete)
        onComplete();
}

void GlobalSchedule::start(float interval, float delay)
{
    logDebug("GlobalSchedule().start()");
    current() = make<GlobalSchedule>();
    current()->after(delay, [ticker = current().get(), interval] {
        ticker->globalUpdate();
        ticker->schedule(&GlobalSchedule::globalUpdate, interval);
    });
}

void GlobalSchedule::stop()
{
    logDebug("GlobalSchedule().stop()");
    current().reset();
}

void GlobalSchedule::pause()
{
    logDebug("GlobalSchedule().pause()");
    setPaused(true);
}

void GlobalSchedule::resume()
{
    logDebug("GlobalSchedule().resume()");
    setPaused(false);
}

Ref<GlobalSchedule>& GlobalSchedule::current()
{
    static Ref<GlobalSchedule> ticker;
    return ticker;
}

void GlobalSchedule::setPaused(bool paused)
{
    if (current())
        current()->m_paused = paused;
}

void GlobalSchedule::globalUpdate()
{
    logDebug("global update");
}
