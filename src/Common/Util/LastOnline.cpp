/*
 * Tries the units from the largest to the smallest and words the first that fits, with its count
 * rounded down.
 */
#include "Common/Util/LastOnline.h"

#include "Common/Data/StringSetting.h"
#include "Main/Game.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour, kDaysOfAMonth = 30, kMostHours = 24;
constexpr std::size_t kMostCharacters = 127;
constexpr auto kTexts = "friend";

std::string text(std::string_view key, std::optional<std::uint32_t> count = std::nullopt)
{
    if (!StringSetting::instance().hasString(key, kTexts))
        return {};
    // Cuts by characters rather than bytes, so no multi-byte character is split.
    return std::string(engine::utf8::prefix(count ? tr(key, kTexts, *count) : tr(key, kTexts), kMostCharacters));
}

} // namespace

std::string lastOnlineText(std::uint32_t secondsAway)
{
    if (secondsAway == 0)
        return text("onlineNow");
    const std::uint32_t days = secondsAway / kDay;
    // From 30 days on the text stays at 1 month, even for 90 days.
    if (days >= kDaysOfAMonth)
        return text("onlineTipsMonth", 1);
    if (days >= 1)
        return text("onlineTipsDay", days);
    if (const std::uint32_t hours = secondsAway / kHour; hours >= 1)
        return text("onlineTipsHour", std::min(hours, kMostHours));
    // 1 to 59 seconds round down to 0 minutes, which is raised to 1.
    return text("onlineTipsMin", std::max(secondsAway / kMinute, 1U));
}
