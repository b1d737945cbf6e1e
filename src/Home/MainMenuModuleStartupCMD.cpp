#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/View/Mediators.h"

void MainMenuModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& home = mvc::facade(ModuleNames::HOME);

    mvc::core().addMediator<SoundMediator>();
    // WIRE MessageBoxMediator
    mvc::core().addMediator<NavigationMediator>();

    engine::logInfo("home module startup");
}
