#include "Main/Controller/ModulesStartupCMD.h"

void BaalModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& baal = mvc::facade(ModuleNames::BAAL);

    engine::logInfo("baal module inited.");
}
