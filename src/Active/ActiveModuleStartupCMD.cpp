#include "Main/Controller/ModulesStartupCMD.h"

#include "Active/Model/ActiveProxy.h"

void ActiveModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& active = mvc::facade(ModuleNames::ACTIVE);
    active.addProxy<ActiveProxy>();
}
