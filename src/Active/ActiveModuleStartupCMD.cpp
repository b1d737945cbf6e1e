/*
 * Wires up the activity feature: screens and model go on its own facade, while the two bath
 * replies are bound on the core facade.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Active/Controller/BathReplies.h"
#include "Active/Model/ActiveProxy.h"
#include "Active/View/ActiveMediator.h"
#include "Main/NetNotifications.h"

using Net = NetNotifications;

void ActiveModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& active = mvc::facade(ModuleNames::ACTIVE);
    active.addMediator<ActiveMediator>();
    active.addProxy<ActiveProxy>();

    // Bound here, each reply runs its command, which updates ActiveProxy.
    mvc::Facade& core = mvc::core();
    core.addCommand<GetBathHouseInfoAckCMD>(Net::GET_BATH_HOUSE_INFO_ACK);
    core.addCommand<EnterBathHouseAckCMD>(Net::ENTER_BATH_HOUSE_ACK);
}
