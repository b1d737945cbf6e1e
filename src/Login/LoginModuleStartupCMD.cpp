#include "Main/Controller/ModulesStartupCMD.h"

#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"

void LoginModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& login = mvc::facade(ModuleNames::LOGIN);

    login.addProxy<LoginProxy>();

    engine::logInfo("login module startup");
    login.sendNotification(LoginNotifications::SHOW_SPLASH);
    login.sendNotification(LoginNotifications::START_HLOX_CONNECT);
}
