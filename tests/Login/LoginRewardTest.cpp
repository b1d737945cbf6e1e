/*
 * Feeds login reward acknowledgements in through reply and reads what comes of them from the
 * proxies, the player and the open window. Claimed days are kept in LoginRewardProxy as a bit
 * mask, day 1 in the lowest bit, and the window's claim buttons follow that mask. A tap on a
 * button leads to a GetLoginRewardReq, and the answer's result decides whether the claim stands.
 */
#include "Home/Model/GoodsProxy.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "LoginReward/View/LoginRewardLayer.h"
#include "engine/widget/Button.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "support/GameTest.h"

#include <functional>

using namespace qv_proto;

namespace {

class LoginReward : public GameTest {
protected:
    /// The buttons that can claim a day, the topmost first.
    static std::vector<engine::Button*> claimButtons(engine::Node& root)
    {
        // A hidden node ends the search below it, so a visible button inside a hidden panel does
        // not count. Disabled buttons are left out too.
        std::vector<engine::Button*> found;
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (!node.isVisible())
                return;
            auto* button = dynamic_cast<engine::Button*>(&node);
            if (button && node.name() == "acceptBtn" && button->isEnabled())
                found.push_back(button);
            for (engine::Node* child : node.children())
                visit(*child);
        };
        visit(root);
        std::ranges::sort(found, std::greater{}, [](engine::Button* button) { return button->worldBox().origin.y; });
        return found;
    }
};

TEST_F(LoginReward, AClaimCreditsTheKindsThatALoginGivesAndARefusalNothing)
{
    constexpr int kItem = 1;
    const int& windows = count("system", "goodsAddInfo");
    proxy<GoodsProxy>().updateGoodsInfo(kItem, 2);
    // A result of 1 is a refusal. The mask 0b101 marks days 1 and 3 as claimed, which leaves day 2
    // as the one undone.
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

    // The same ack goes out again with only its result changed, so the credits can come from
    // nothing else. The item goes from the 2 held to 2 + 5 = 7.
    ack.result = 0;
    reply(ack);
    EXPECT_EQ(player().m_gold, 20);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kItem), 7);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(proxy<LoginRewardProxy>().getLastUndoneDay(), 2);
}

TEST_F(LoginReward, AClaimIsShownAheadAndOfferedAgainWhenRefused)
{
    constexpr int kDays = 3;
    auto& rewards = proxy<LoginRewardProxy>();
    rewards.updateData(1, kDays, 0);
    notify(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD);
    settle();
    auto* window = find<LoginRewardLayer>();
    ASSERT_NE(window, nullptr);
    ASSERT_THAT(claimButtons(*window), testing::SizeIs(kDays));
    engine::Button* claim = claimButtons(*window).front();
    tap(claim);
    ASSERT_EQ(sent<GetLoginRewardReq>().size(), 1u);
    const int day = sent<GetLoginRewardReq>().front().day;
    // The bit is set before any answer arrives: a request for day 3 would give 1 << 2 = 4.
    EXPECT_EQ(rewards.getState(), 1 << (day - 1));
    EXPECT_THAT(claimButtons(*window), testing::SizeIs(kDays - 1));

    reply(GetLoginRewardAck{.result = 1, .type = 1, .login_day_count = kDays});
    clearDefects();
    EXPECT_EQ(rewards.getState(), 0);
    // The refusal has cleared the bit, and the very same button object leads the list again, so
    // the next tap must send a second request.
    ASSERT_EQ(claimButtons(*window).front(), claim);
    tap(claim);
    EXPECT_EQ(sent<GetLoginRewardReq>().size(), 2u);
}

TEST_F(LoginReward, NoWindowOpensOnceThePlayerHasLoggedOut)
{
    // Three days are open to claim, so a lack of rewards cannot be what keeps the window shut.
    proxy<LoginRewardProxy>().updateData(1, 3, 0);
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD);
    EXPECT_FALSE(LoginRewardProxy::isShow);
}

} // namespace
