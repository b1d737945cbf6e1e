#include "Main/Controller/ModulesStartupCMD.h"

void ConsolidateModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& consolidata = mvc::facade(ModuleNames::CONSOLIDATA);

    engine::logInfo("consolidata module startup");
}
