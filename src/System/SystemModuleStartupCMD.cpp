#include "Main/Controller/ModulesStartupCMD.h"

#include "System/Model/MailProxy.h"
#include "System/Model/NoticeProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/Model/VIPProxy.h"

void SystemModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& system = mvc::facade(ModuleNames::SYSTEM);
    system.addProxy<VIPProxy>();
    system.addProxy<MailProxy>();
    system.addProxy<NoticeProxy>();
    system.addProxy<PrizeProxy>();
    system.addProxy<ShareProxy>();

    engine::logInfo("system module inited.");
}
