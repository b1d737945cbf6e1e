#include "Main/Controller/ModulesStartupCMD.h"

void DailyRankModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& dailyRank = mvc::facade(ModuleNames::DAILY_RANK);
}
