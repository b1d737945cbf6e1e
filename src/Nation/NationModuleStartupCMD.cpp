#include "Main/Controller/ModulesStartupCMD.h"

#include "Nation/Model/NationProxy.h"

void NationModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& nation = mvc::facade(ModuleNames::NATION);
    nation.addProxy<NationProxy>();
}
