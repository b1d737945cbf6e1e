#include "Main/Controller/ModulesStartupCMD.h"

#include "Fight/Model/RoundProxy.h"

void FightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& fight = mvc::facade(ModuleNames::FIGHT);
    fight.addProxy<RoundProxy>();

    engine::logInfo("Fight module startup");
}
