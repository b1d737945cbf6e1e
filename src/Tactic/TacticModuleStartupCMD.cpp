#include "Main/Controller/ModulesStartupCMD.h"

#include "Tactic/Model/TacticProxy.h"

void TacticModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& tactic = mvc::facade(ModuleNames::TACTIC);
    tactic.addProxy<TacticProxy>();

    engine::logInfo("tactic module inited.");
}
