#include "Main/Controller/ModulesStartupCMD.h"

void NationModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& nation = mvc::facade(ModuleNames::NATION);
}
