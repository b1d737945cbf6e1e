#include "Main/Controller/ModulesStartupCMD.h"

#include "Baal/Model/BaalProxy.h"
#include "Fight/Controller/FightCommands.h"

void BaalModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& baal = mvc::facade(ModuleNames::BAAL);
    baal.addProxy<BaalProxy>();
    mvc::core().addCommand<CombatReqTimeOutCMD>(NetNotifications::BAAL_COMBAT_REQ_TIMEOUT);

    engine::logInfo("baal module inited.");
}
