#include "Main/Model/ConfigProxy.h"

#include "Chat/Model/LampProxy.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Model/CardInbornProxy.h"

#include <utility>

void ConfigProxy::initConfig()
{
    if (std::exchange(m_isLoaded, true)) {
        return;
    }
    m_cardSetting.emplace("config/Card.xml");
    m_skillActionSetting.emplace("config/SkillAction.xml");
    m_systemSetting.emplace("config/config.xml");
    StringSetting::instance().loadStringPlist("config/StringConfig.xml");
    proxy<LampProxy>().initLampConfig();
    configTables().loadAll();
    proxy<CardInbornProxy>().initInbornMap();
    proxy<CinematicProxy>().initAssitEventTrigger();
}

const CardInfo* ConfigProxy::cardInfo(int templateId) const
{
    return m_cardSetting ? m_cardSetting->find(templateId) : nullptr;
}

const SkillActionInfo* ConfigProxy::skillAction(int actionId) const
{
    return m_skillActionSetting ? m_skillActionSetting->find(actionId) : nullptr;
}
