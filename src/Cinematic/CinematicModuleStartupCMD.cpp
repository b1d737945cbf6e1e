#include "Main/Controller/ModulesStartupCMD.h"

#include "Cinematic/Model/CinematicProxy.h"

void CinematicModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& cinematic = mvc::facade(ModuleNames::CINEMATIC);
    cinematic.addProxy<CinematicProxy>();
}
