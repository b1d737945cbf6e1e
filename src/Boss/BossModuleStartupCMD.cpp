#include "Main/Controller/ModulesStartupCMD.h"

#include "Boss/Model/BossProxy.h"

void BossModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& boss = mvc::facade(ModuleNames::BOSS);
    boss.addProxy<BossRankProxy>();
    boss.addProxy<BossProxy>();
}
