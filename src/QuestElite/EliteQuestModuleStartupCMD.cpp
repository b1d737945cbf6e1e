#include "Main/Controller/ModulesStartupCMD.h"

void EliteQuestModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& eliteQuest = mvc::facade(ModuleNames::ELITE_QUEST);

    engine::logInfo("EliteQuest module inited.");
}
