#include "Main/Controller/ModulesStartupCMD.h"

void LoginRewardModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& loginReward = mvc::facade(ModuleNames::LOGIN_REWARD);
}
