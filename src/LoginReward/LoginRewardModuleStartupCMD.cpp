#include "Main/Controller/ModulesStartupCMD.h"

#include "LoginReward/Model/LoginRewardProxy.h"

void LoginRewardModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& loginReward = mvc::facade(ModuleNames::LOGIN_REWARD);
    loginReward.addProxy<LoginRewardProxy>();
}
