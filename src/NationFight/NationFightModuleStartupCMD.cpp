#include "Main/Controller/ModulesStartupCMD.h"

void NationFightModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& nationFight = mvc::facade(ModuleNames::NATION_FIGHT);

    engine::logInfo("NationFight module inited.");
}
