#include "Main/Controller/ModulesStartupCMD.h"

#include "Login/LoginNotifications.h"

void LoginModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& login = mvc::facade(ModuleNames::LOGIN);

    engine::logInfo("login module startup");
    login.sendNotification(LoginNotifications::SHOW_SPLASH);
    login.sendNotification(LoginNotifications::START_HLOX_CONNECT);
}
