/*
 * Turns the loading of the configuration into a list of steps, which run in order either in one
 * call or in slices over several frames. Both ways share the list and the position in it, so
 * initConfig finishes what loadOverFrames has begun.
 */
#include "Main/Model/ConfigProxy.h"

#include "Chat/Model/LampProxy.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Model/CardInbornProxy.h"
#include "engine/base/Clock.h"
#include "engine/io/EngineThread.h"

#include <utility>

std::vector<std::function<void()>> ConfigProxy::loadingSteps()
{
    std::vector<std::function<void()>> steps{
        [this] { m_cardSetting.emplace("config/Card.xml"); },
        [this] { m_skillActionSetting.emplace("config/SkillAction.xml"); },
        [this] { m_systemSetting.emplace("config/config.xml"); },
        [] { StringSetting::instance().loadStringPlist("config/StringConfig.xml"); },
        [] { proxy<LampProxy>().initLampConfig(); },
    };
    for (const TableFile& file : tableFiles())
        steps.emplace_back([&file] { file.loadInto(configTables()); });
    steps.emplace_back([] { proxy<CardInbornProxy>().initInbornMap(); });
    steps.emplace_back([] { proxy<CinematicProxy>().initAssitEventTrigger(); });
    return steps;
}

void ConfigProxy::initConfig()
{
    if (!m_isLoaded)
        takeSteps([] { return true; });
}

void ConfigProxy::loadOverFrames(std::function<void()> loaded)
{
    if (m_isLoaded)
        return loaded();
    m_whenLoaded.push_back(std::move(loaded));
    // Only the first to wait starts the chain of frames. A second chain would spend the frame's
    // share twice.
    if (m_whenLoaded.size() == 1)
        engine::runOnEngineThread(engine::callback(this, &ConfigProxy::loadSomeSteps));
}

void ConfigProxy::loadSomeSteps()
{
    // initConfig may have finished the work since this call was queued.
    if (m_isLoaded)
        return;
    // The frame's work as the clock counts it: a stepped clock counts none, so that a play's launch takes as many
    // frames on a loaded machine as on an idle one.
    const engine::Clock& clock = engine::Clock::instance();
    const auto start = clock.workTime();
    // Time is checked before a step, not during it: one that starts at 500 microseconds and takes
    // 400 ends at 900.
    takeSteps([&clock, start] { return clock.workTime() - start < kLoadingPerFrame; });
    if (!m_isLoaded)
        engine::runOnEngineThread(engine::callback(this, &ConfigProxy::loadSomeSteps));
}

void ConfigProxy::takeSteps(const std::function<bool()>& goesOn)
{
    if (m_steps.empty())
        m_steps = loadingSteps();
    while (m_nextStep < m_steps.size() && goesOn())
        m_steps[m_nextStep++]();
    if (m_nextStep < m_steps.size())
        return;
    m_steps.clear();
    m_isLoaded = true;
    // The flag is already set and the list already emptied, so a callback may call loadOverFrames
    // again and is answered at once.
    for (const auto& loaded : std::exchange(m_whenLoaded, {}))
        loaded();
}

const CardInfo* ConfigProxy::cardInfo(int templateId) const
{
    // Gives answers as soon as the card step has run, even while later steps still wait.
    return m_cardSetting ? m_cardSetting->find(templateId) : nullptr;
}

const SkillActionInfo* ConfigProxy::skillAction(int actionId) const
{
    return m_skillActionSetting ? m_skillActionSetting->find(actionId) : nullptr;
}
