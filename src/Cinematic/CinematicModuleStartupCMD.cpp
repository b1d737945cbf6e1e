#include "Main/Controller/ModulesStartupCMD.h"

void CinematicModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& cinematic = mvc::facade(ModuleNames::CINEMATIC);
}
