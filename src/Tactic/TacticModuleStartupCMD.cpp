#include "Main/Controller/ModulesStartupCMD.h"

void TacticModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& tactic = mvc::facade(ModuleNames::TACTIC);

    engine::logInfo("tactic module inited.");
}
