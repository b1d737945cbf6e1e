#include "support/GameTest.h"

#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Market/MarketNotifications.h"
#include "Market/View/MarketMediator.h"
#include "proto/event.h"

using namespace qv_proto;

namespace {

class Market : public GameTest {
protected:
    std::vector<int> groupsAskedForByTheCardButton()
    {
        requests.clear();
        tap("cardBtnClick");
        std::vector<int> groups;
        for (const auto& request : sent<QueryBazarInfoReq>())
            groups.push_back(request.group_id);
        return groups;
    }
};

TEST_F(Market, TheHomeScreenAsksForEachGroupUntilItHasArrived)
{
    setLevel(12);
    notify(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    EXPECT_EQ(groupsAskedForByTheCardButton(), (std::vector{1, 2}));

    reply(QueryBazarInfoAck{.group_id = 1, .pass_round = 3});
    reply(QueryBazarInfoAck{.result = 1, .group_id = 2});
    EXPECT_EQ(mediator<MarketMediator>().group(1)->brokenBoxes, 3);
    EXPECT_EQ(groupsAskedForByTheCardButton(), std::vector{2});

    reply(QueryBazarInfoAck{.group_id = 2});
    EXPECT_TRUE(groupsAskedForByTheCardButton().empty());

    mvc::send(ModuleNames::MARKET, MarketNotifications::CLEAR_MARKET);
    EXPECT_EQ(groupsAskedForByTheCardButton(), (std::vector{1, 2}));
}

TEST_F(Market, CollectingCreditsTheItemsAndCardsOfTheBrokenBoxesOnly)
{
    // The first group's third box holds two of item 3, its seventh card 3001, its eighth card 5001, its ninth item 2.
    proxy<GoodsProxy>().updateGoodsInfo(3, 5);
    reply(BazarRollAck{.group_id = 1, .curr_round = 7, .roll_result = 1});
    EXPECT_EQ(mediator<MarketMediator>().group(1)->brokenBoxes, 7);

    BazarGetRewardAck ack{.group_id = 1, .server_time = kStartTime, .curr_round = 7};
    *ack.add_reward_card() = {.card_ptt_id = 5001, .card_id = 40};
    *ack.add_reward_card() = {.card_ptt_id = 3001, .card_id = 41};
    reply(ack);

    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(3), 7);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(2), 0);
    EXPECT_EQ(proxy<PlayerProxy>().getCardVO(40), nullptr);
    const CardVO* card = proxy<PlayerProxy>().getCardVO(41);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_pttId, 3001);
    EXPECT_TRUE(card->m_isNew);
    EXPECT_EQ(mediator<MarketMediator>().group(1)->brokenBoxes, 0);
}

TEST_F(Market, ARollOrACollectionThatGetsNoReplySaysSo)
{
    timeOut<BazarRollReq>();
    EXPECT_TRUE(shows("The server did not answer."));
    run(5);
    ASSERT_FALSE(shows("The server did not answer."));
    timeOut<BazarGetRewardReq>();
    EXPECT_TRUE(shows("The server did not answer."));
}

} // namespace
