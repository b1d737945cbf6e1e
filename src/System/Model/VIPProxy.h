#pragma once

#include "mvc/Roles.h"

#include <algorithm>
#include <cstdint>

/// The functions that a VIP level may open.
enum class VipFunc {
    RestoreEnergy = 1,
    ClearCharacterCd = 5,
    ArenaChallenges = 6,
    FastSweep = 7,
    ExtraSignIn = 8,
    AutoBreakBoxes = 9,
    MixedFete = 10,
    ClearReinforcementCd = 13,
    ArenaFastFight = 17,
    RobberyFastFight = 19,
    RobberyTokens = 21,
};

/// The player's VIP level and what it grants. The server decides; these answers only lock buttons and show prices.
class VIPProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "VIPProxy";
    static constexpr int kMaxLevel = 20;

    /// The lowest level that has the privilege. A function that no level grants is open to all: 0.
    static int getVipOpenLvl(VipFunc function);
    /// The server's level, kept within the levels that there are.
    void setVipLevel(std::int64_t level)
    {
        m_vipLevel = static_cast<int>(std::clamp<std::int64_t>(level, 0, kMaxLevel));
    }
    bool isVipOpenFunc(VipFunc function) const { return m_vipLevel >= getVipOpenLvl(function); }

    static int getSweepSpeedOpenLvl() { return getVipOpenLvl(VipFunc::FastSweep); }
    static int getReinforcementCDOpenLvl() { return getVipOpenLvl(VipFunc::ClearReinforcementCd); }
    static int getPVPRefeshLvl() { return getVipOpenLvl(VipFunc::ArenaChallenges); }
    static int getCharacterClearCdOpendLvl() { return getVipOpenLvl(VipFunc::ClearCharacterCd); }
    bool isSweepSpeedOpen() const { return isVipOpenFunc(VipFunc::FastSweep); }
    bool isPVPRefeshOpen() const { return isVipOpenFunc(VipFunc::ArenaChallenges); }
    bool isCharacterClearCdOpen() const { return isVipOpenFunc(VipFunc::ClearCharacterCd); }

    // Allowances a day.
    int getVipPlayEliteTimes() const;
    int getPVPRefeshCount() const;
    int getSignAddForVIP() const;
    int getRobTokenRefreshCount() const;

    // Prices in gold.
    static int getCharacterClearCdConsume(long secondsLeft);
    static constexpr int getPVPRefeshOnceConsume() { return 100; }
    static constexpr int getRobTokenPrice() { return 100; }

    /// The total of payments that reaches a level.
    static int getVIPLevelPayCount(int level);
    /// How much of the way to the next level has been paid, in per cent.
    int getCurrentProgress() const;
    int getUpgradePayCount() const;

    int m_vipLevel = 0;
    int m_payTotal = 0;

private:
    int ownPrivilege(int group) const;
};
