#include "Main/Controller/ModulesStartupCMD.h"

void SystemModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& system = mvc::facade(ModuleNames::SYSTEM);

    engine::logInfo("system module inited.");
}
