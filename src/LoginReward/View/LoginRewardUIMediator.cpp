#include "LoginReward/View/LoginRewardUIMediator.h"

#include "Home/HomeNotifications.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "LoginReward/View/LoginRewardLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"

LoginRewardUIMediator::LoginRewardUIMediator()
{
    on(LoginRewardNotifications::SHOW_REWARD, &LoginRewardUIMediator::showReward);
    on(LoginRewardNotifications::HIDE_REWARD,
       [this](auto&) { sendNotification(LoginRewardNotifications::REFRESH_REWARD); });
    on(LoginRewardNotifications::REFRESH_REWARD,
       [](auto&) { mvc::send(ModuleNames::HOME, HomeNotifications::REFRESH_LOGIN_REWARD_BUTTON); });
}

/// Every repaired connection brings the state again, and must not pile a second window on the first.
void LoginRewardUIMediator::showReward()
{
    const auto& rewards = proxy<LoginRewardProxy>();
    const bool isKnown = rewards.getDayCount() > 0; // Not before the server has told it, nor after a log-out.
    if (!isKnown || Global::g_isCinematicRunning || LoginRewardProxy::isShow)
        return;
    if (const auto window = LoginRewardLayer::createLayerWithRewardType(rewards.getType())) {
        window->open();
        window->popUp();
    }
}
