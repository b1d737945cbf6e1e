#include "Main/Controller/ModulesStartupCMD.h"

#include "Home/Controller/HomeCommands.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/HelperProxy.h"
#include "Home/View/HomeUIMediator.h"
#include "Main/View/Mediators.h"
#include "Main/View/MessageBoxMediator.h"

void MainMenuModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& home = mvc::facade(ModuleNames::HOME);
    home.addCommand<ShowHomeSceneCMD>(HomeNotifications::SHOW_HOME);
    home.addMediator<HomeUIMediator>();
    home.addProxy<GoodsProxy>();
    home.addProxy<HelperProxy>();
    home.addCommand<UpdateHelperCMD>(HomeNotifications::GEN_HOME_HELPER_DATA);

    mvc::core().addMediator<SoundMediator>();
    mvc::core().addMediator<MessageBoxMediator>();
    mvc::core().addMediator<NavigationMediator>();

    engine::logInfo("home module startup");
}
