#include "Main/Controller/ModulesStartupCMD.h"

void NeedForFightModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& needForFight = mvc::facade(ModuleNames::NEED_FOR_FIGHT);
}
