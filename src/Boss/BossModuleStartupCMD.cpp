#include "Main/Controller/ModulesStartupCMD.h"

void BossModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& boss = mvc::facade(ModuleNames::BOSS);
}
