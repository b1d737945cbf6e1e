/*
 * Sets up the settings module: its proxy and mediator go on the module's own facade, while the
 * command for the card collection reply is registered on the core one.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Settings/Controller/SettingsCommands.h"
#include "Settings/Model/SettingsProxy.h"
#include "Settings/View/SettingsUIMediator.h"

void SettingsModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& settings = mvc::facade(ModuleNames::SETTINGS);
    settings.addProxy<SettingsProxy>();
    settings.addMediator<SettingsUIMediator>();
    mvc::core().addCommand<GetCardCollectionInfoAckCMD>(NetNotifications::GET_CARD_COLLECT_INFO_ACK);

    engine::logInfo("Settings module inited.");
}
