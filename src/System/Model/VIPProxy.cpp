/*
 * Answers what the player's VIP level allows and costs, mostly from the rows of the VIP table. A
 * function is mapped to its privilege group, and the group's parameter in a level's row is either
 * tested for non-zero or used as an allowance. Progress and upgrade cost compare the payment total
 * with the thresholds of two neighbouring levels.
 */
#include "System/Model/VIPProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"

namespace {

// A row of the VIP table holds its privileges in numbered groups.
constexpr int kArenaRefreshGroup = 6;
constexpr int kSignInGroup = 8;
constexpr int kElitePlaysGroup = 14;

/// 0 for a function that has no group.
int groupOf(VipFunc function)
{
    // Indexed by the value of `VipFunc`, whose numbering drifts from that of the groups: 6 maps to
    // 6, but 13 to 12 and 21 to 19.
    constexpr std::array kGroups{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12, 0, 0, 0, 16, 17, 18, 0, 19};
    const int* group = elementAt(kGroups, static_cast<int>(function));
    return group ? *group : 0;
}

const qv_res::VIPConfig* rowOf(int level)
{
    const auto* row = configTable<VIPConfigManager>().find(level);
    if (!row)
        engine::logError("Vip config Error!,not found viplevel {}", level);
    return row;
}

} // namespace

int VIPProxy::getVipOpenLvl(VipFunc function)
{
    for (int level = 0; level <= kMaxLevel; ++level) {
        const auto* row = rowOf(level);
        // A gap in the table ends the search, and the answer is then 0.
        if (!row)
            break;
        if (VIPConfigManager::privilege(*row, groupOf(function)).param != 0)
            return level;
    }
    return 0;
}

int VIPProxy::ownPrivilege(int group) const
{
    const auto* row = rowOf(m_vipLevel);
    return row ? VIPConfigManager::privilege(*row, group).param : 0;
}

int VIPProxy::getVipPlayEliteTimes() const
{
    constexpr int kPlaysWithoutVip = 6;
    return kPlaysWithoutVip + ownPrivilege(kElitePlaysGroup);
}

int VIPProxy::getPVPRefeshCount() const
{
    return ownPrivilege(kArenaRefreshGroup);
}

int VIPProxy::getSignAddForVIP() const
{
    return ownPrivilege(kSignInGroup);
}

int VIPProxy::getRobTokenRefreshCount() const
{
    // This allowance comes from the equipment data, not from the VIP table.
    return proxy<EquipmentProxy>().m_robTokenBuyable;
}

int VIPProxy::getCharacterClearCdConsume(long secondsLeft)
{
    struct Band {
        long fromSeconds;
        int price;
        float pricePerTenMinutes;
    };
    // The bands join without a jump: 3600 seconds cost 135, which is 30 plus 5 periods at 21. For
    // 7200 seconds the price is 135 plus 6 periods at 12, or 207.
    constexpr std::array kBands{Band{21600, 495, 8}, Band{3600, 135, 12}, Band{600, 30, 21}, Band{0, 0, 30}};
    constexpr float kTenMinutes = 600;

    // With negatives raised to 0 the last band matches at the latest, so the search result can be
    // dereferenced.
    secondsLeft = std::max(secondsLeft, 0L);
    const Band& band = *findIf(kBands, [&](const Band& each) { return secondsLeft >= each.fromSeconds; });
    const float periods = static_cast<float>(secondsLeft - band.fromSeconds) / kTenMinutes;
    // The fraction is cut off, and the price is at least 1 even with no time left.
    return std::max(band.price + static_cast<int>(periods * band.pricePerTenMinutes), 1);
}

int VIPProxy::getVIPLevelPayCount(int level)
{
    const auto* row = configTable<VIPConfigManager>().find(std::min(level, kMaxLevel));
    if (!row)
        engine::logError("Not found VIPConfig by level {}", level);
    return row ? row->consume : 0;
}

int VIPProxy::getCurrentProgress() const
{
    constexpr int kComplete = 100;
    if (m_vipLevel >= kMaxLevel)
        return kComplete;
    const int reached = getVIPLevelPayCount(m_vipLevel);
    const int next = getVIPLevelPayCount(m_vipLevel + 1);
    // Equal thresholds would make the division below divide by zero.
    if (next == reached)
        return kComplete;
    const auto paid = static_cast<float>(std::abs(std::int64_t{m_payTotal} - reached));
    // With thresholds 100 and 300 and 150 paid, 50 / 200 gives 25.
    return saturate(static_cast<std::int64_t>(paid / static_cast<float>(next - reached) * kComplete));
}

int VIPProxy::getUpgradePayCount() const
{
    if (m_vipLevel >= kMaxLevel)
        return 0;
    // Stays at 0 when the total has passed the next threshold before the level has risen.
    return std::max(saturate(std::int64_t{getVIPLevelPayCount(m_vipLevel + 1)} - m_payTotal), 0);
}
