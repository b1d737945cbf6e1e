#pragma once

#include "mvc/Roles.h"
#include "proto/nation.h"

namespace qv_res {
/// Unscoped, because messages carry it as a plain number.
enum NationType : int {
    NATION_INVALID,
    NATION_QI,
    NATION_CHU,
    NATION_YAN,
    NATION_HAN,
    NATION_ZHAO,
    NATION_WEI,
    NATION_QIN,
    NATION_CHIN,
    NATION_TANG,
    NATION_SONG,
    NATION_MAX
};
} // namespace qv_res

struct NationPrestigeEntry {
    std::uint8_t nation = 0;
    std::uint8_t lastPos = 0;
    std::uint32_t prestige = 0;
    std::uint8_t rank = 0; ///< From 1.
};

/// The player's nation, and the texts and pictures of all ten.
class NationProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NationProxy";

    static bool isNation(int nation) { return nation > qv_res::NATION_INVALID && nation < qv_res::NATION_MAX; }
    static std::string getNationName(int nation);
    /// These two are empty for a number that is no nation.
    static std::string getNationFullName(int nation);
    static std::string getNationFlag(int nation);
    static std::string getNationNameTexturePath(int nation);
    /// The notice that a nation has until its officials write one; empty without a text.
    static std::string getDefaultNotice(int nation);

    /// Back to what a new player has, at log-out: the login sets the nation and the welfare's day again.
    void clear();

    /// Takes the own nation's place, last place and prestige from the stored ranking; zero when it is not listed.
    void followOwnRanking();

    /// The welfare can be taken once a day; days end at the device's midnight on the server's clock.
    bool canGetWelfareToday() const;
    /// Seconds until it can be taken again.
    int getCountDownTime() const;

    /// The silver that it costs to defect.
    static int getNationQusilePunishment();
    static bool silverEnoughForQusile();

    qv_res::NationType m_nationType = qv_res::NATION_INVALID;
    qv_res::NationType m_queryNationType = qv_res::NATION_INVALID; ///< The one last asked about.
    qv_proto::NationInfo m_nationInfo{};
    std::uint32_t m_lastWelfareTime = 0; ///< 0 for never.
    std::array<NationPrestigeEntry, 10> m_prestigeList{};
    bool m_prestigeLoaded = false;
    int m_ownLastPos = 0;
    int m_ownRank = 0;
    int m_ownPrestige = 0;
    bool m_nationOpen = true;
};
