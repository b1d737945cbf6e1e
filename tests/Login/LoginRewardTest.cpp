#include "Home/Model/GoodsProxy.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

class LoginReward : public GameTest {};

TEST_F(LoginReward, AClaimCreditsTheKindsThatALoginGivesAndARefusalNothing)
{
    constexpr int kItem = 1;
    const int& windows = count("system", "goodsAddInfo");
    proxy<GoodsProxy>().updateGoodsInfo(kItem, 2);
    GetLoginRewardAck ack{.result = 1, .type = 1, .login_day_count = 3, .get_reward_stat = 0b101};
    const int rewards[][3] = {
        {GOODS_KIND_MONEY, MONEY_GOLD, 20}, {GOODS_KIND_ITEM, kItem, 5}, {GOODS_KIND_CARD, 1030, 1}};
    for (const auto& [kind, id, amount] : rewards) {
        GoodsMiniInfo& slot = *ack.add_reward();
        slot.goods_type = REWARD_NORMAL;
        slot.goods_union.normal = {.item_type = kind, .item_ptt_id = id, .item_count = amount};
    }
    reply(ack);
    EXPECT_EQ(proxy<LoginRewardProxy>().getDayCount(), 0);

    ack.result = 0;
    reply(ack);
    EXPECT_EQ(player().m_gold, 20);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kItem), 7);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(proxy<LoginRewardProxy>().getLastUndoneDay(), 2);
}

TEST_F(LoginReward, NoWindowOpensOnceThePlayerHasLoggedOut)
{
    proxy<LoginRewardProxy>().updateData(1, 3, 0);
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD);
    EXPECT_FALSE(LoginRewardProxy::isShow);
}

} // namespace
