#include "Main/Controller/ModulesStartupCMD.h"

void ActiveModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& active = mvc::facade(ModuleNames::ACTIVE);
}
