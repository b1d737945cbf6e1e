#include "Main/Controller/ModulesStartupCMD.h"

#include "Settings/Model/SettingsProxy.h"

void SettingsModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& settings = mvc::facade(ModuleNames::SETTINGS);
    settings.addProxy<SettingsProxy>();

    engine::logInfo("Settings module inited.");
}
