/*
 * Turns the server's bath replies into the state, remaining time and next opening held by
 * ActiveProxy. An info reply is matched against the day's periods; if none holds the server's
 * time, the bath is closed and counts towards the next opening. An enter reply starts a bath
 * directly. Both then run the proxy's count-down, whose end requests a new info reply, so the
 * cycle goes on until a reply lists no periods.
 */
#include "Active/Controller/BathReplies.h"

#include "Active/ActiveNotifications.h"
#include "Active/Model/ActiveProxy.h"
#include "Common/Util/LocalTime.h"
#include "Common/Util/Saturate.h"
#include "Main/Model/HintProxy.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

namespace {

constexpr auto kBathHint = "activeBathNew";

void logMoment(std::string_view what, std::time_t time)
{
    const std::tm at = localTime(time);
    // A tm counts years from 1900 and months from 0, so 124 and 0 print as 2024-1.
    engine::logInfo("{} : {}-{}-{} {}:{}:{}", what, at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min,
                    at.tm_sec);
}

/// The state within the first period that holds `now`; false if none does.
bool placeInPeriod(ActiveProxy& bath, std::span<const BathHouseInfo> periods, std::int64_t now)
{
    for (const BathHouseInfo& period : periods) {
        logMoment("bath time", period.open_time);
        // The opening second belongs to the period and the closing second does not.
        if (now < period.open_time || now >= period.close_time)
            continue;
        const std::int64_t bathedAt = period.player_bath_time;
        // Zero means no bath in this period. One begun at 1000 and seen at 1030 is 30 seconds old,
        // under 120, so 1000 - 1030 + 120 = 90 seconds remain.
        if (bathedAt != 0 && now - bathedAt < ActiveProxy::kBathSeconds) {
            bath.state = BATH_STATE_BATHING;
            bath.remaining = static_cast<double>(bathedAt - now + ActiveProxy::kBathSeconds);
        } else if (bathedAt != 0) {
            bath.state = BATH_STATE_BATHED;
            bath.remaining = static_cast<double>(period.close_time - now);
        } else {
            bath.state = BATH_STATE_OPEN;
            bath.remaining = static_cast<double>(period.close_time - now);
            proxy<HintProxy>().updateHint(kBathHint, 1);
        }
        return true;
    }
    return false;
}

} // namespace

void GetBathHouseInfoAckCMD::onSuccess(const GetBathHouseInfoAck& ack)
{
    logMoment("bath server time", ack.curr_time);
    auto& bath = proxy<ActiveProxy>();
    ActiveProxy::g_getBathInfo = true;
    bath.serverTime = ack.curr_time;
    bath.bathInfo = ack;
    bath.remaining = 0;
    // Cleared before the periods are searched, because placeInPeriod raises it again when a bath
    // is open and not yet taken.
    proxy<HintProxy>().updateHint(kBathHint, 0);

    const auto periods = ack.each_bath_house_info();
    if (periods.empty()) {
        // No period today: closed, and nothing to count down to or to ask again about.
        bath.state = BATH_STATE_CLOSED;
        bath.nextOpenTime = 0;
        // With remaining at 0, a tick still scheduled would ask again at once and mark the bath
        // open.
        bath.stopBathCountDown();
        mvc::send(ModuleNames::ACTIVE, ActiveNotifications::CHANGE_BATH_STATE);
        return;
    }
    if (!placeInPeriod(bath, periods, ack.curr_time)) {
        bath.state = BATH_STATE_CLOSED;
        // Takes the first later opening in list order, which is the soonest only if the periods
        // ascend. After the day's last opening, the first period is assumed to recur 86400 seconds
        // later.
        const auto next =
            std::ranges::find_if(periods, [&](const auto& period) { return period.open_time > ack.curr_time; });
        const std::int64_t opens =
            next != periods.end() ? next->open_time : std::int64_t{periods.front().open_time} + kSecondsPerDay;
        bath.nextOpenTime = saturate(opens);
        bath.remaining = static_cast<double>(opens - ack.curr_time);
    }
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::CHANGE_BATH_STATE);
    bath.beginBathCountDown();
}

void EnterBathHouseAckCMD::onSuccess(const EnterBathHouseAck&)
{
    auto& bath = proxy<ActiveProxy>();
    bath.state = BATH_STATE_BATHING;
    bath.remaining = ActiveProxy::kBathSeconds;
    bath.beginBathCountDown();
    proxy<HintProxy>().updateHint(kBathHint, 0);
    // The reply says nothing of the energy that the bath gives, so the player's numbers are asked for again.
    NetRequest::sendSyncDataRequest();
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_BATH_LAYER);
}
