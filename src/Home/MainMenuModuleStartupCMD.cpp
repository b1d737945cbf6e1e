#include "Main/Controller/ModulesStartupCMD.h"

#include "Home/Model/GoodsProxy.h"
#include "Main/View/Mediators.h"
#include "Main/View/MessageBoxMediator.h"

void MainMenuModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& home = mvc::facade(ModuleNames::HOME);
    home.addProxy<GoodsProxy>();

    mvc::core().addMediator<SoundMediator>();
    mvc::core().addMediator<MessageBoxMediator>();
    mvc::core().addMediator<NavigationMediator>();

    engine::logInfo("home module startup");
}
