/*
 * Takes the server's two login reward answers into LoginRewardProxy, then tells the screens. Both
 * carry the type, the day count and the claim bits; the state answer may also lead to an offer on
 * the home screen, while the claim answer credits the goods.
 */
#include "LoginReward/Controller/LoginRewardReplies.h"

#include "Home/HomeNotifications.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/NoticeProxy.h"
#include "System/SystemNotifications.h"
#include "proto/Codes.h"

using namespace qv_proto;

namespace {

void _addMiniGoods(const GoodsMiniInfo& reward)
{
    const GoodsAddInfo obtained = GoodsAddInfo::of(reward);
    if (obtained.gains().empty())
        return;
    // goods_type decides which member of goods_union is filled, so only that one may be read.
    if (reward.goods_type == REWARD_CARD) {
        for (const CardMiniInfo& info : reward.goods_union.card.each_card())
            if (CardVO* card = proxy<PlayerProxy>().pushCard(info))
                card->setIsNew(true);
    } else {
        const normal_goods& counted = reward.goods_union.normal;
        Gains::add(counted.item_type, counted.item_ptt_id, counted.item_count);
    }
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
}

} // namespace

void LoginRewardStateAckCMD::onSuccess(const GetLoginRewardStatAck& ack)
{
    auto& rewards = proxy<LoginRewardProxy>();
    rewards.updateData(ack.type, ack.login_day_count, ack.get_reward_stat);
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::REFRESH_REWARD);

    // Relies on the update above. With a day count of 0 today counts as done, and nothing is
    // offered.
    const bool isDue = !rewards.isDoneToday() && playerLevel() > 1;
    if (isDue && !NoticeProxy::isShow)
        mvc::send(ModuleNames::HOME, HomeNotifications::OFFER_LOGIN_REWARD);
}

void LoginRewardAckCMD::onSuccess(const GetLoginRewardAck& ack)
{
    // The server's state replaces the claim bit that the window set in advance.
    proxy<LoginRewardProxy>().updateData(ack.type, ack.login_day_count, ack.get_reward_stat);
    // Backwards, so that the first reward's window ends up on top.
    const auto rewards = ack.each_reward();
    std::for_each(rewards.rbegin(), rewards.rend(), _addMiniGoods);
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_HOME_DATA);
}
