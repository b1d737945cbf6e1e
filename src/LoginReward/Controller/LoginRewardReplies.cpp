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

/// False for a kind that a login does not give.
bool addCounted(const normal_goods& reward, GoodsAdd& report)
{
    const int id = reward.item_ptt_id, count = reward.item_count;
    const auto shortId = static_cast<std::uint16_t>(id);
    switch (reward.item_type) {
    case GOODS_KIND_MONEY:
        *report.add_moneys() = {.money_type = static_cast<std::uint8_t>(id), .money_inc = count};
        break;
    case GOODS_KIND_ITEM: *report.add_items() = {.item_ptt_id = shortId, .item_inc = count}; break;
    case GOODS_KIND_CHEST: *report.add_chests() = {.chest_ptt_id = shortId, .chest_inc = count}; break;
    case GOODS_KIND_CARD_FRAGMENT: *report.add_card_fragments() = {.ptt_id = shortId, .count = count}; break;
    default: return false;
    }
    Gains::add(reward.item_type, id, count);
    return true;
}

bool addCards(const card_goods& reward, GoodsAdd& report)
{
    for (const CardMiniInfo& info : reward.each_card()) {
        if (CardVO* card = proxy<PlayerProxy>().pushCard(info))
            card->setIsNew(true);
        report.add_cards()->ptt_id = info.ptt_id;
    }
    return reward.count > 0;
}

void _addMiniGoods(const GoodsMiniInfo& reward)
{
    GoodsAddInfo obtained;
    if ((reward.goods_type == REWARD_NORMAL && addCounted(reward.goods_union.normal, obtained.goods)) ||
        (reward.goods_type == REWARD_CARD && addCards(reward.goods_union.card, obtained.goods)))
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
}

} // namespace

void LoginRewardStateAckCMD::onSuccess(const GetLoginRewardStatAck& ack)
{
    auto& rewards = proxy<LoginRewardProxy>();
    rewards.updateData(ack.type, ack.login_day_count, ack.get_reward_stat);
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::REFRESH_REWARD);

    const bool isDue = !rewards.isDoneToday() && playerLevel() > 1;
    if (isDue && !NoticeProxy::isShow)
        mvc::send(ModuleNames::HOME, HomeNotifications::OFFER_LOGIN_REWARD);
}

void LoginRewardAckCMD::onSuccess(const GetLoginRewardAck& ack)
{
    proxy<LoginRewardProxy>().updateData(ack.type, ack.login_day_count, ack.get_reward_stat);
    // Backwards, so that the first reward's window ends up on top.
    const auto rewards = ack.each_reward();
    std::for_each(rewards.rbegin(), rewards.rend(), _addMiniGoods);
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_HOME_DATA);
}
