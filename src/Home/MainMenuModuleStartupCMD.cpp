#include "Main/Controller/ModulesStartupCMD.h"

#include "Home/Model/GoodsProxy.h"
#include "Main/View/Mediators.h"

void MainMenuModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& home = mvc::facade(ModuleNames::HOME);
    home.addProxy<GoodsProxy>();

    mvc::core().addMediator<SoundMediator>();
    // WIRE MessageBoxMediator
    mvc::core().addMediator<NavigationMediator>();

    engine::logInfo("home module startup");
}
