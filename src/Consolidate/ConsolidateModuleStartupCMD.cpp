#include "Main/Controller/ModulesStartupCMD.h"

#include "Consolidate/Model/ConsolidataProxy.h"

void ConsolidateModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& consolidata = mvc::facade(ModuleNames::CONSOLIDATA);
    consolidata.addProxy<ConsolidataProxy>();

    engine::logInfo("consolidata module startup");
}
