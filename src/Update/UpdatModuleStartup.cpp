#include "Main/Controller/ModulesStartupCMD.h"

#include "Update/Controller/UpdateCommands.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/UpdateNotifications.h"
#include "Update/View/UpdateUIMediator.h"

void UpdatModuleStartup::execute(const mvc::Notification&)
{
    mvc::Facade& update = mvc::facade(ModuleNames::UPDATE);

    update.addMediator<UpdateUIMediator>();
    update.addProxy<UpdateProxy>();
    update.addCommand<CheckHDAvailableCMD>(UpdateNotifications::CHECK_HD_AVAILABLE);
    update.addCommand<UpdateCompleteCMD>(UpdateNotifications::UPDATE_COMPLETED);
    update.addCommand<UpdateResolutionCMD>(UpdateNotifications::UPDATE_RESOLUTION);
}
