/*
 * Sets up the login reward module: mediator and proxy join the module's own facade, while the two
 * reply commands are registered with the core under the names of the network's answers.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "LoginReward/Controller/LoginRewardReplies.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "LoginReward/View/LoginRewardUIMediator.h"
#include "Main/NetNotifications.h"

void LoginRewardModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& loginReward = mvc::facade(ModuleNames::LOGIN_REWARD);

    loginReward.addMediator<LoginRewardUIMediator>();
    loginReward.addProxy<LoginRewardProxy>();
    mvc::core().addCommand<LoginRewardStateAckCMD>(NetNotifications::GET_LOGIN_REWARD_STAT_ACK);
    mvc::core().addCommand<LoginRewardAckCMD>(NetNotifications::GET_LOGIN_REWARD_ACK);
}
