#include "Main/Controller/ModulesStartupCMD.h"

void RankModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& rank = mvc::facade(ModuleNames::RANK);
}
