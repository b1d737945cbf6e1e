#pragma once

#include "mvc/Roles.h"

#include <ctime>

/// What a tap on a reminder opens.
struct HelperLink {
    static constexpr const char* PVE_FIGHT_HELPER = "pveFightHelper";
    static constexpr const char* PVP_FIGHT_HELPER = "pvpFightHelper";
    static constexpr const char* BAAL_LIST_HELPER = "baalListHelper";
    static constexpr const char* DAILY_REWARD_HELPER = "dailyRewardHelper";
    static constexpr const char* CHARACTER_SKILL = "characterSkill";
    static constexpr const char* CHARACTER_IMPROVE = "characterImprove";
    static constexpr const char* CHARACTER_CROSS = "characterCross";
};

/// One reminder of the home screen.
struct HelperDataVO {
    enum class Kind { None, CharacterCountDown, Ready, BaalCountDown };

    Kind kind = Kind::None;
    std::string tip;
    std::string data;        ///< What a ready entry shows in place of a count-down.
    std::time_t endTime = 0; ///< Of the count-down, on the device's clock.
    std::string link;        ///< A `HelperLink`; empty for none.
};

/// The reminders of the home screen. "genHomeHelperData" gathers them from the other models.
class HelperProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "HelperProxy";

    /// Each takes the seconds until that feature of the character can be used again.
    void updateSkillHelperDataVo(int seconds);
    void updateImproveHelperDataVo(int seconds);
    void updateCrossHelperDataVo(int seconds);

    /// In the order in which they are shown.
    std::vector<HelperDataVO> m_entries;
    HelperDataVO m_skill;
    HelperDataVO m_improve;
    HelperDataVO m_cross;
};
