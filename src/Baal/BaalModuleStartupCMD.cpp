#include "Main/Controller/ModulesStartupCMD.h"

#include "Baal/Model/BaalProxy.h"

void BaalModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& baal = mvc::facade(ModuleNames::BAAL);
    baal.addProxy<BaalProxy>();

    engine::logInfo("baal module inited.");
}
