#include "Main/Controller/ModulesStartupCMD.h"

void DailySignModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& dailySign = mvc::facade(ModuleNames::DAILY_SIGN);
}
