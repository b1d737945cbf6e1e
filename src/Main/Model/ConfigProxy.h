#pragma once

#include "Common/Data/CardSetting.h"
#include "Common/Data/SkillActionSetting.h"
#include "Common/Data/SystemSetting.h"
#include "mvc/Roles.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

/// Loads the whole configuration, and keeps the part of it that comes from XML files.
/// The tables are reached through Common/KbrResLoader/Config.h, the texts through StringSetting.
class ConfigProxy : public mvc::Proxy {
public:
    static constexpr std::string_view NAME = "ConfigProxy";

    /// Loads everything, once; later calls do nothing. A file that fails is logged, and the others still load.
    /// Call it after the updater has run, so that downloaded files win over packaged ones.
    void initConfig();
    /// As initConfig(), a few files in each of the frames that follow, and then calls `loaded` on the engine's
    /// thread; at once if all is loaded. Read in one frame, the whole took 6 to 19 ms of the loading screen's.
    void loadOverFrames(std::function<void()> loaded);
    bool isLoaded() const { return m_isLoaded; }

    /// The definition of a card template, or null. Logs nothing.
    const CardInfo* cardInfo(int templateId) const;
    /// What the battle plays for a skill's `skill_ptt_id`, or null. Logs nothing.
    const SkillActionInfo* skillAction(int actionId) const;

    /// Empty until the configuration is loaded.
    const std::optional<CardSetting>& cardSetting() const { return m_cardSetting; }

private:
    /// What a frame may spend on loading: the loading screen's own frames take some 0.3 ms.
    static constexpr std::chrono::microseconds kLoadingPerFrame{600};

    /// Each file of the configuration, and what is built from them, in the order of loading.
    std::vector<std::function<void()>> loadingSteps();
    /// Takes the next steps until this frame's share is spent, and the rest in the frames after.
    void loadSomeSteps();
    /// Takes the next steps while `goesOn` holds, at least one; once none is left, calls back those who wait.
    void takeSteps(const std::function<bool()>& goesOn);

    std::optional<CardSetting> m_cardSetting;
    std::optional<SystemSetting> m_systemSetting;
    std::optional<SkillActionSetting> m_skillActionSetting;
    bool m_isLoaded = false;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_nextStep = 0;
    std::vector<std::function<void()>> m_whenLoaded;
};
