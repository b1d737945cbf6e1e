#include "Main/Controller/ModulesStartupCMD.h"

void MarketModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& market = mvc::facade(ModuleNames::MARKET);
}
