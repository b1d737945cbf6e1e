#include "Main/Controller/ModulesStartupCMD.h"

#include "Quest/Model/QuestProxy.h"

void QuestModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& quest = mvc::facade(ModuleNames::QUEST);
    quest.addProxy<QuestProxy>();

    engine::logInfo("quest module startup");
}
