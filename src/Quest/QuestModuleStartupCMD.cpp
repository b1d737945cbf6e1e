#include "Main/Controller/ModulesStartupCMD.h"

void QuestModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& quest = mvc::facade(ModuleNames::QUEST);

    engine::logInfo("quest module startup");
}
