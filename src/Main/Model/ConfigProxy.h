#pragma once

#include "Common/Data/CardSetting.h"
#include "Common/Data/SkillActionSetting.h"
#include "Common/Data/SystemSetting.h"
#include "mvc/Roles.h"

#include <optional>

/// Loads the whole configuration, and keeps the part of it that comes from XML files.
/// The tables are reached through Common/KbrResLoader/Config.h, the texts through StringSetting.
class ConfigProxy : public mvc::Proxy {
public:
    static constexpr std::string_view NAME = "ConfigProxy";

    /// Loads everything, once; later calls do nothing. A file that fails is logged, and the others still load.
    /// Call it after the updater has run, so that downloaded files win over packaged ones.
    void initConfig();
    bool isLoaded() const { return m_isLoaded; }

    /// The definition of a card template, or null. Logs nothing.
    const CardInfo* cardInfo(int templateId) const;
    /// What the battle plays for a skill's `skill_ptt_id`, or null. Logs nothing.
    const SkillActionInfo* skillAction(int actionId) const;

    /// Empty until the configuration is loaded.
    const std::optional<CardSetting>& cardSetting() const { return m_cardSetting; }

private:
    std::optional<CardSetting> m_cardSetting;
    std::optional<SystemSetting> m_systemSetting;
    std::optional<SkillActionSetting> m_skillActionSetting;
    bool m_isLoaded = false;
};
