#include "Main/Controller/ModulesStartupCMD.h"

#include "NationFight/Model/NationFightProxy.h"

void NationFightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& nationFight = mvc::facade(ModuleNames::NATION_FIGHT);
    nationFight.addProxy<NationFightProxy>();

    engine::logInfo("NationFight module inited.");
}
