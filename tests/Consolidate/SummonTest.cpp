/*
 * Checks the summon screen and the results of a draw: the prices and the number of draws they
 * allow, when a draw may be sent, and what its reply changes. The fixture feeds the prices before
 * a screen opens, since opening asks for none, and gives 95 spirit pearls, so a spirit draw at 13
 * can be paid at once. A typical test opens a tab, taps, feeds a reply or lets the request time
 * out, and then reads the model or the screen. The reveal of the results takes time, which run has
 * to let pass.
 */
#include "Common/UI/SystemNoticeLayer.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/SummonLayer.h"
#include "Consolidate/View/SummonMediator.h"
#include "Consolidate/View/SummonResultAM.h"
#include "Consolidate/View/SummonResultLayer.h"
#include "Home/Model/GoodsProxy.h"
#include "System/SystemNotifications.h"
#include "proto/lottery.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;

constexpr int kSkyPearl = 1, kLandPearl = 2, kSpiritPearl = 3;
constexpr int kPageBoy = 1001;
constexpr int kRefused = 1;

class Summon : public GameTest {
protected:
    explicit Summon(engine::Size window = {768, 1024}) : GameTest(window)
    {
        setLevel(30);
        proxy<GoodsProxy>().updateGoodsInfo(kSpiritPearl, 95);
        reply(LotteryConfigAck{.sky_pearl_cost = 10, .land_pearl_cost = 25, .spirit_pearl_cost = 13});
    }

    static ConsolidataProxy& model() { return proxy<ConsolidataProxy>(); }
    static ActorLotteryAck oneCard()
    {
        // The pearl counts are totals after the draw: 82 is 95 less the price of 13.
        ActorLotteryAck ack{.sky_pearl = 20, .spirit_pearl = 82, .cards_count = 1};
        ack.cards[0] = {.id = 9, .ptt_id = kPageBoy, .level = 1, .level_max = 10};
        return ack;
    }
    void open(int pearl) { notify(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SUMMON, pearl); }
    std::size_t drawsSent() const { return sent<ActorLotteryReq>().size(); }
};

TEST_F(Summon, OpenedFromTheBagItShowsTheLastPricesThatWereNotRefused)
{
    reply(LotteryConfigAck{.result = kRefused, .spirit_pearl_cost = 77});
    open(kSpiritPearl);
    EXPECT_TRUE(sent<LotteryConfigReq>().empty());
    EXPECT_TRUE(shows("13"));
    EXPECT_FALSE(shows("77"));

    reply(LotteryConfigAck{});
    EXPECT_TRUE(shows("-")) << "a price of 0 gives no number of draws";
}

TEST_F(Summon, EachSummonTellsHowManyDrawsThePearlsPayFor)
{
    reply(LotteryConfigAck{.sky_pearl_cost = 10, .land_pearl_cost = 25, .spirit_pearl_cost = 30});
    proxy<GoodsProxy>().updateGoodsInfo(kLandPearl, 5);
    player().m_gold = 120;
    open(kSpiritPearl);
    EXPECT_EQ(textOf("lingzhuNum"), "95");
    EXPECT_EQ(textOf("lingzhuRemainTime"), "3");
    tap("earthBtn");
    EXPECT_EQ(textOf("dizhuRemain"), "5");
    EXPECT_EQ(textOf("dizhuRemainTime"), "5") << "gold pays for the pearls that are lacking: (5 + 120) / 25";
    tap("skyBtn");
    EXPECT_EQ(textOf("tianzhuNum"), "0");
    // Gold is not counted for sky pearls: 120 gold at a price of 10 would otherwise give 12.
    EXPECT_EQ(textOf("tianzhuRemainTime"), "0");
}

TEST_F(Summon, OneDrawIsInFlightAtATimeUntilItsReplyIsGivenUp)
{
    open(kSpiritPearl);
    tap("onSummonOnceClick");
    tap("onSummonOnceClick");
    EXPECT_EQ(drawsSent(), 1u);
    // Until the reply comes or is given up, a further tap sends nothing; the timeout lets the next
    // tap send the second draw.
    timeOut<ActorLotteryReq>();
    tap("onSummonOnceClick");
    EXPECT_EQ(drawsSent(), 2u);
    timeOut<ActorLotteryReq>();

    refuseRequests = true;
    tap("onSummonOnceClick");
    refuseRequests = false;
    tap("onSummonOnceClick");
    EXPECT_EQ(drawsSent(), 3u) << "a draw that was not queued holds up none";
}

TEST_F(Summon, AFullBagStopsPaidAndFreeDraws)
{
    giveCard(kPageBoy);
    // One card in a bag of one makes it full, for the paid spirit draw and then for the free land
    // draw.
    proxy<PlayerProxy>().m_cardBagCapacity = 1;
    open(kSpiritPearl);
    tap("onSummonOnceClick");
    EXPECT_TRUE(shows("Your card bag is full"));
    tap("earthBtn");
    tap("onFreeSummonClick");
    EXPECT_EQ(drawsSent(), 0u);
}

TEST_F(Summon, FragmentsAddWhatWasGainedAndComeFreeWithASkySummon)
{
    constexpr std::uint16_t kUnknownCard = 9, kHelmet = 2401;
    proxy<GoodsProxy>().updateGoodsInfo(kSkyPearl, 10);
    proxy<PlayerProxy>().pushCardDebris({.cardId = kPageBoy, .count = 4});
    open(kSkyPearl);
    tap("onSummonOnceClick");

    ActorLotteryAck ack = oneCard();
    ack.card_fragment_count = 2;
    ack.card_fragments[0] = {.ptt_id = kUnknownCard, .count = 1};
    // count is the total after the draw and the inc entry at the same index is the gain: 4 held +
    // 3 gained = 7. Adding count instead would give 11.
    ack.card_fragments[1] = {.ptt_id = kPageBoy, .count = 7};
    ack.card_fragments_inc[1] = 3;
    ack.equip_fragment_count = 1;
    ack.equip_fragments[0] = {.ptt_id = kHelmet, .count = 9};
    ack.equip_fragments_inc[0] = 2;
    reply(ack);
    // The unknown card is left out of the results, and a report about it is expected, so the list
    // of defects is emptied.
    defects.clear();

    EXPECT_EQ(proxy<PlayerProxy>().getDebrisCount(kPageBoy), 7);
    const auto& results = model().m_summonResults;
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0]->m_card->m_isFree);
    EXPECT_TRUE(results[1]->m_card->m_isFree && results[2]->m_isFree);
    // The result shows the 2 gained, not the total of 9.
    EXPECT_EQ(+results[2]->m_equipFragment.count, 2);
}

TEST_F(Summon, TheOfferOfGoldLeavesWithItsScreen)
{
    open(kLandPearl);
    tap("onSummonOnceClick");
    ASSERT_TRUE(find<SummonAlertLayer>());
    leaveScreen();
    EXPECT_FALSE(find<SummonAlertLayer>());
}

TEST_F(Summon, ARefusedDrawLeavesTheLastResults)
{
    open(kSpiritPearl);
    tap("onSummonOnceClick");
    reply(oneCard());
    // Time for the reveal, after which the result screen's own button, onSummonOnce, asks for the
    // second draw.
    run(5);
    tap("onSummonOnce");
    ASSERT_EQ(drawsSent(), 2u);
    reply(ActorLotteryAck{.result = kRefused});
    run(1);
    EXPECT_TRUE(find<SummonResultLayer>());
    EXPECT_EQ(model().m_summonResults.size(), 1u);
}

TEST_F(Summon, TheResultsCanBeTurnedOnlyOnceTheirRevealIsOver)
{
    // count gives a reference that goes on counting, so it is taken before the draw and read at
    // the end.
    const int& shareOffers = count(ModuleNames::SYSTEM, SystemNotifications::CHECK_SHARE);
    open(kSpiritPearl);
    tap("onSummonOnceClick");
    reply(oneCard());
    run(1);
    ASSERT_TRUE(find<SummonResultAM>());
    EXPECT_FALSE(find<ListContainerBase>());

    run(10);
    EXPECT_FALSE(find<SummonResultAM>());
    EXPECT_TRUE(find<ListContainerBase>());
    EXPECT_EQ(shareOffers, 1);
}

TEST_F(Summon, AReplyBelongsToTheSummonAskedForAndNotToTheOpenTab)
{
    proxy<GoodsProxy>().updateGoodsInfo(kSkyPearl, 12);
    open(kLandPearl);
    tap("onFreeSummonClick");
    tap("humanBtn");
    reply(oneCard());
    // The gain is the reply's total of 20 less the 12 held. The free time starts for the land
    // summon, which was asked for, though another tab is open by now.
    EXPECT_EQ(model().m_skyPearlGain, 8);
    EXPECT_EQ(model().m_landFreeTime, 86'400);
    EXPECT_EQ(model().m_spiritFreeTime, 0);
}

TEST_F(Summon, AScreenThatLeavesDoesNotMakeTheMediatorForgetItsSuccessor)
{
    open(kSpiritPearl);
    // If the first screen, as it leaves, cleared the mediator's pointer without regard to whose it
    // is, the second screen would be lost to the mediator.
    open(kSkyPearl);
    ASSERT_TRUE(find<SummonLayer>());
    EXPECT_EQ(mediator<SummonMediator>().m_summonLayer.get(), find<SummonLayer>());
}

struct SummonWindows : Summon, testing::WithParamInterface<engine::Size> {
    SummonWindows() : Summon(GetParam()) {}
};

// The picture that names the summon stands whole in the window and below the news, which comes down into the title
// bar where the window cuts the scene's top.
TEST_P(SummonWindows, TheResultsTitleStandsBelowTheNews)
{
    open(kSpiritPearl);
    tap("onSummonOnceClick");
    reply(oneCard());
    run(1);
    auto* results = find<SummonResultLayer>();
    ASSERT_TRUE(results);
    const auto* news = find<SystemNoticeLayer>();
    ASSERT_TRUE(news);
    const engine::Rect title = named(*results, "titleSprite")->worldBox();
    // y grows upward, so the top of the title may reach the bottom of the news at most; half a
    // unit is left for rounding.
    EXPECT_LE(title.maxY(), news->worldBox().minY() + 0.5f);
    const engine::Rect window = windowBox();
    EXPECT_LE(title.maxY(), window.maxY() + 0.5f);
    EXPECT_GE(title.minX(), window.minX());
    EXPECT_LE(title.maxX(), window.maxX());
}

INSTANTIATE_TEST_SUITE_P(Windows, SummonWindows, windowShapes(), windowShapeName);

} // namespace
