#include "Main/Controller/ModulesStartupCMD.h"

#include "System/Model/VIPProxy.h"

void SystemModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& system = mvc::facade(ModuleNames::SYSTEM);
    system.addProxy<VIPProxy>();

    engine::logInfo("system module inited.");
}
