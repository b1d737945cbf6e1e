#include "Main/Controller/ModulesStartupCMD.h"

void HelpModulesStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& help = mvc::facade(ModuleNames::HELP);
}
