#include "Main/Controller/ModulesStartupCMD.h"

#include "NeedForFight/Model/NeedForFightProxy.h"

void NeedForFightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& needForFight = mvc::facade(ModuleNames::NEED_FOR_FIGHT);
    needForFight.addProxy<NeedForFightProxy>();
    needForFight.addProxy<NeedForFightRankProxy>();
}
