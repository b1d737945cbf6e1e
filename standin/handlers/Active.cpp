// The bath house of the activity hub: three periods a day, one bath in each. Days are the server's, in UTC.

#include "proto/event.h"
#include "standin/Feature.h"
#include "standin/game/Population.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kAlreadyBathed = 9573, kBathClosed = 9574;
constexpr int kHour = 60 * 60;
/// The bath house's periods, from the start of the day: at noon and in the afternoon, as the bath house names the two
/// that it shows, and one in the evening.
constexpr std::pair<int, int> kBathPeriods[] = {
    {12 * kHour, 14 * kHour}, {16 * kHour, 18 * kHour}, {21 * kHour, 22 * kHour}};
constexpr int kBathEnergy = 30;

/// A player's baths: the opening time of each period bathed in, and when.
struct Baths {
    static constexpr auto kName = "baths";
    std::map<std::int64_t, std::int64_t> bathedAt;
    bool noPeriods = false; ///< the bath house lists no period for this player
    void fields(Archive& archive) { archive("bathedAt", bathedAt)("noPeriods", noPeriods); }
};

std::int64_t startOfDay(const Call& call)
{
    return today(call) * kSecondsPerDay;
}

void describeBaths(Call& call, const GetBathHouseInfoReq&, GetBathHouseInfoAck& ack)
{
    ack.curr_time = static_cast<std::int32_t>(call.now);
    const Baths& baths = call.state<Baths>();
    if (baths.noPeriods)
        return;
    for (const auto& [opens, closes] : kBathPeriods) {
        BathHouseInfo& period = *ack.add_bath_house_info();
        period.open_time = static_cast<std::int32_t>(startOfDay(call) + opens);
        period.close_time = static_cast<std::int32_t>(startOfDay(call) + closes);
        if (const auto bathed = baths.bathedAt.find(period.open_time); bathed != baths.bathedAt.end())
            period.player_bath_time = static_cast<std::int32_t>(bathed->second);
    }
}

void bathe(Call& call, const EnterBathHouseReq&, EnterBathHouseAck&)
{
    const std::int64_t sinceMidnight = call.now - startOfDay(call);
    const auto period = std::ranges::find_if(
        kBathPeriods, [&](const auto& each) { return each.first <= sinceMidnight && sinceMidnight < each.second; });
    require(period != std::end(kBathPeriods) && !call.state<Baths>().noPeriods, kBathClosed);
    auto& bathedAt = call.state<Baths>().bathedAt;
    const std::int64_t opened = startOfDay(call) + period->first;
    require(!bathedAt.contains(opened), kAlreadyBathed);
    bathedAt[opened] = call.now;
    Actor& actor = call.account.actor;
    actor.energy = std::min(actor.energy + kBathEnergy, std::max(actor.energy, actor.energyMax));
}

const Feature kActive("active", [](Routes& on) {
    on.request(describeBaths);
    on.request(bathe);
    on.arrangement("no_bath_periods", [](Call& call) { call.state<Baths>().noPeriods = true; });
    on.arrangement("tired", [](Call& call) { call.account.actor.energy = 0; });
});

} // namespace
} // namespace standin
