#include "Main/Controller/ModulesStartupCMD.h"

#include "Rank/Model/RankProxy.h"

void RankModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& rank = mvc::facade(ModuleNames::RANK);
    rank.addProxy<RankProxy>();
}
