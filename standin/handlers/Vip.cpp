// The VIP trial. The levels themselves follow the top-ups (Shop.cpp).

#include "standin/handlers/Vip.h"
#include "proto/login.h"
#include "proto/player.h"
#include "standin/handlers/Rules.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

constexpr std::int64_t kTrialSeconds = 2 * 3600;

/// The player learns of a running trial when signing in, as from any VIP change.
void announceTrial(Call& call, ActorLoginAck&)
{
    if (call.state<VipTrial>().endsAt > call.now)
        announceVipChange(call, call.account.actor.vipLevel);
}

} // namespace

void announceVipChange(Call& call, int oldLevel)
{
    const Actor& actor = call.account.actor;
    auto& change = call.push<VIPChangeAck>();
    change.energy = actor.energy;
    change.energy_max = actor.energyMax;
    change.pkvalue = actor.pk;
    change.pkvalue_max = actor.pkMax;
    change.cardbag_capacity = change.equipbag_capacity = kBagCapacity;
    change.old_vip_level = oldLevel;
    change.new_vip_level = actor.vipLevel;
    change.exp_vip_end_time = static_cast<std::uint64_t>(std::max(call.now, call.state<VipTrial>().endsAt));
}

const Feature kVip("vip", [](Routes& on) {
    on.fill(announceTrial);
    on.arrangement("vip_trial", [](Call& call) { call.state<VipTrial>().endsAt = call.now + kTrialSeconds; });
});

} // namespace standin
