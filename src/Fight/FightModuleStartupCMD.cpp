#include "Main/Controller/ModulesStartupCMD.h"

void FightModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& fight = mvc::facade(ModuleNames::FIGHT);

    engine::logInfo("Fight module startup");
}
