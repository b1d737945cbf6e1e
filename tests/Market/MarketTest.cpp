/*
 * Plays the market, where a player pays silver to break boxes in turn and collects the prizes of
 * the broken ones. Server answers come in through reply(), taps go to named handlers or to points
 * on the screen, and results are read from the mediator, the board on screen and the proxies for
 * silver, goods and cards. The mediator's counts of broken boxes outlive the screen, so a test may
 * tell the groups before it opens one. Prizes come from the config row of a group and weekday,
 * which the server time selects.
 */
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Market/MarketNotifications.h"
#include "Market/View/MarketLayer.h"
#include "Market/View/MarketMediator.h"
#include "Market/View/MarketTabLayer.h"
#include "System/Model/VIPProxy.h"
#include "proto/Codes.h"
#include "proto/event.h"

using namespace qv_proto;

namespace {

// The sample's rows, on a Friday (kStartTime, in UTC): six boxes for 1000 silver holding 5 energy buns, a horn, an
// agate key, 5 soul chips, card 3001 and a land pearl; nine boxes for 5000 silver, the fifth card 3010 and the eighth
// card 5003.
constexpr int kSmallPrice = 1000, kLargePrice = 5000;
constexpr int kEnergyBun = 5, kHorn = 7, kAgateKey = 9, kSoulChip = 4, kLandPearl = 2;

class Market : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // With the zone fixed, kStartTime falls on a Friday wherever the tests run; tzset() makes
        // the C library take the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        // Level 12 opens the second group, which asks for level 3.
        setLevel(12);
        player().m_silver = 100'000;
    }

    std::vector<int> groupsAskedForByTheCardButton()
    {
        requests.clear();
        tap("cardBtnClick");
        std::vector<int> groups;
        for (const auto& request : sent<QueryBazarInfoReq>())
            groups.push_back(request.group_id);
        return groups;
    }

    static MarketMediator& lottery() { return mediator<MarketMediator>(); }
    static MarketLayer* screen() { return lottery().screen(); }
    // Null while there is no screen or the group's board has not been built; tests use that to see
    // a tab that stayed shut.
    static MarketTabLayer* board(int group) { return screen() ? screen()->board(group) : nullptr; }

    /// The screen, with both groups' boxes told.
    void openWith(int smallBroken, int largeBroken, bool onLargeGroup = false)
    {
        // Both groups are told first, so the screen opens with nothing left to ask; the requests
        // are cleared last, so that a test counts from zero.
        reply(QueryBazarInfoAck{.group_id = 1, .pass_round = smallBroken, .server_time = kStartTime});
        reply(QueryBazarInfoAck{.group_id = 2, .pass_round = largeBroken, .server_time = kStartTime});
        if (onLargeGroup)
            notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET, true);
        else
            notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
        requests.clear();
    }

    // held is true when the roll broke the box; false brings the text that the box held firm.
    // broken is the count after the roll, which a failure can lower.
    static void rolled(int group, int broken, bool held)
    {
        reply(BazarRollAck{.group_id = group,
                           .curr_round = broken,
                           .roll_result = static_cast<std::uint8_t>(held ? 1 : 0),
                           .server_time = kStartTime});
    }

    // Adds 1 for each child that carries this box's picture tag, so a missing, a single and a
    // doubled picture can be told apart. The board must be built.
    static int prizePictures(int group, int box)
    {
        int found = 0;
        for (const auto& child : board(group)->childByTag(MarketTabLayer::kSlots)->children())
            found += child->tag() == MarketTabLayer::kPrizePicture + box;
        return found;
    }
};

TEST_F(Market, TheHomeScreenAsksForEachGroupUntilItHasArrived)
{
    notify(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    EXPECT_EQ(groupsAskedForByTheCardButton(), (std::vector{1, 2}));

    reply(QueryBazarInfoAck{.group_id = 1, .pass_round = 3});
    // A refusal tells nothing, so the group is asked for again.
    reply(QueryBazarInfoAck{.result = 1, .group_id = 2});
    EXPECT_EQ(lottery().group(1)->brokenBoxes, 3);
    EXPECT_EQ(groupsAskedForByTheCardButton(), std::vector{2});

    // A count of 0 is an answer too: the group is known and no longer asked for.
    reply(QueryBazarInfoAck{.group_id = 2});
    EXPECT_TRUE(groupsAskedForByTheCardButton().empty());

    mvc::send(ModuleNames::MARKET, MarketNotifications::CLEAR_MARKET);
    EXPECT_EQ(groupsAskedForByTheCardButton(), (std::vector{1, 2}));
}

TEST_F(Market, ABoardAsksOnlyForItsOwnGroupWhenItIsNotKnown)
{
    // Group 1 is known, group 2 is not. Opening must therefore ask nothing, and the second tab
    // must ask for group 2 alone; its reply then fills the board.
    reply(QueryBazarInfoAck{.group_id = 1, .pass_round = 2, .server_time = kStartTime});
    notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    EXPECT_TRUE(sent<QueryBazarInfoReq>().empty());
    EXPECT_EQ(board(1)->brokenBoxes(), 2);
    EXPECT_EQ(textOf("moneyLabel"), std::to_string(kSmallPrice));

    tap("onTab2Click");
    ASSERT_EQ(sent<QueryBazarInfoReq>().size(), 1u);
    EXPECT_EQ(sent<QueryBazarInfoReq>()[0].group_id, 2);
    reply(QueryBazarInfoAck{.group_id = 2, .pass_round = 4, .server_time = kStartTime});
    EXPECT_EQ(board(2)->brokenBoxes(), 4);
    EXPECT_EQ(textOf("moneyLabel"), std::to_string(kLargePrice));
}

TEST_F(Market, ABoardIsBuiltOnTheDaysPicturesReadWhileItWaitedForItsGroup)
{
    auto& cache = engine::TextureCache::instance();
    const std::vector<std::string> card = CardLayer::picturesWithLayoutOf(3001);
    // If all of the card's pictures were cached already, nothing would be left to read and the
    // checks below would prove nothing.
    ASSERT_LT(cachedOf(card), std::ssize(card));
    // Group 1 has not been told, so the board has to wait, and the day's pictures are read in that
    // time.
    notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    EXPECT_EQ(mostMadeInAFrame({CardResourceUtil::cardArtPath(3001)}, 12), 1) << "uploaded in a frame of its own";
    const auto reading = cache.statistics().reading;
    reply(QueryBazarInfoAck{.group_id = 1, .server_time = kStartTime});
    EXPECT_EQ(prizePictures(1, 5), 1) << "card 3001";
    EXPECT_EQ(cache.statistics().reading, reading) << "the board's build reads and uploads none of the day's pictures";
    settle(0.1f);
    // removeUnused() drops textures that nobody holds, so a card picture still found here would
    // mean that something keeps it after the painting.
    cache.removeUnused();
    EXPECT_EQ(cache.find(CardResourceUtil::cardArtPath(3001)), nullptr) << "painted once, it is held no longer";
}

TEST_F(Market, EachRollIsPaidAtThePriceOfTheGroupRolledWhateverItsOutcome)
{
    openWith(0, 0);
    tap("onBreakClick");
    ASSERT_EQ(sent<BazarRollReq>().size(), 1u);
    EXPECT_EQ(sent<BazarRollReq>()[0].group_id, 1);
    // The player turns to the other board before the reply comes.
    tap("onTab2Click");
    // The reply names its group, and that decides the price, not the board on show: 100000 - 1000
    // = 99000. The failed roll of group 2 costs its 5000 as well and leaves 94000.
    rolled(1, 1, true);
    EXPECT_EQ(player().m_silver, 100'000 - kSmallPrice);
    EXPECT_EQ(board(1)->brokenBoxes(), 1);

    tap("onBreakClick");
    rolled(2, 0, false);
    EXPECT_EQ(player().m_silver, 100'000 - kSmallPrice - kLargePrice);
    EXPECT_EQ(textOf("userSilverLabel"), "94000");
}

TEST_F(Market, ABreakIsSentOnceUntilItsReplyOrItsTimeOut)
{
    openWith(0, 0);
    tap("onBreakClick");
    // The second tap falls into the wait for the first reply and sends nothing. A time-out and a
    // refusal each free the button, so the count goes 1, 2, 3, and the refused roll costs no
    // silver.
    tap("onBreakClick");
    EXPECT_EQ(sent<BazarRollReq>().size(), 1u);

    timeOut<BazarRollReq>();
    EXPECT_TRUE(shows("The server did not answer."));
    tap("onBreakClick");
    EXPECT_EQ(sent<BazarRollReq>().size(), 2u);

    // A refusal frees the button as well, after its message.
    reply(BazarRollAck{.result = 49, .group_id = 1});
    EXPECT_TRUE(shows("Not enough silver."));
    EXPECT_EQ(player().m_silver, 100'000);
    tap("onBreakClick");
    EXPECT_EQ(sent<BazarRollReq>().size(), 3u);
}

TEST_F(Market, AFailureTakesEverythingFromSixBoxesAndTheLastOneFromNine)
{
    openWith(3, 3);
    // Six boxes lose all three broken ones at once, while nine boxes go from 3 to 2 below.
    rolled(1, 0, false);
    EXPECT_TRUE(shows("The box held firm!"));
    EXPECT_EQ(board(1)->brokenBoxes(), 0);
    // The three won prizes burn away, and what burned them goes with them.
    const auto burning = [] {
        int found = 0;
        for (const auto& child : board(1)->childByTag(MarketTabLayer::kSlots)->children())
            found += child->tag() > MarketTabLayer::kBurningCopy && child->tag() <= MarketTabLayer::kBurnDriver + 9;
        return found;
    };
    // Three prizes, each with a burning copy and a driver, make 6 nodes; after 1.5 seconds all of
    // them must be gone.
    EXPECT_EQ(burning(), 6);
    run(1.5f);
    EXPECT_EQ(burning(), 0);
    EXPECT_EQ(lottery().group(1)->brokenBoxes, 0);

    tap("onTab2Click");
    rolled(2, 2, false);
    EXPECT_EQ(board(2)->brokenBoxes(), 2);
    EXPECT_EQ(lottery().group(2)->brokenBoxes, 2);
    // Nothing was broken: only the sound.
    rolled(1, 0, false);
    EXPECT_EQ(board(1)->brokenBoxes(), 0);
}

TEST_F(Market, ARollThatAnswersAfterTheScreenHasGoneIsStillKept)
{
    openWith(0, 0);
    // The mediator takes the reply without a screen, and the screen opened later shows 2 without
    // asking again.
    leaveScreen();
    rolled(1, 2, true);
    EXPECT_EQ(lottery().group(1)->brokenBoxes, 2);

    notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    EXPECT_TRUE(sent<QueryBazarInfoReq>().empty());
    EXPECT_EQ(board(1)->brokenBoxes(), 2);
}

TEST_F(Market, ABoardBuiltAgainShowsEachPrizeOnce)
{
    openWith(2, 0);
    // The board is already standing; a picture left over from the build before would be counted as
    // a second one.
    screen()->setPassround(1, 2, kStartTime, false);
    screen()->setPassround(1, 3, kStartTime, false);
    for (int box = 1; box <= 6; ++box)
        EXPECT_EQ(prizePictures(1, box), 1) << "box " << box;
    EXPECT_EQ(board(1)->brokenBoxes(), 3);
    // A count beyond the boxes is ignored.
    screen()->setPassround(1, 7, kStartTime, false);
    EXPECT_EQ(board(1)->brokenBoxes(), 3);
}

TEST_F(Market, CollectingCreditsThePrizesOfTheBrokenBoxesOnly)
{
    // Starting with 5 soul chips shows that a prize adds to what is there: 5 + 5 = 10.
    proxy<GoodsProxy>().updateGoodsInfo(kSoulChip, 5);
    openWith(5, 0);
    tap("onGatherClick");
    ASSERT_EQ(sent<BazarGetRewardReq>().size(), 1u);

    // The reply here names a card but no goods: those are credited from the day's row for the
    // first curr_round boxes, so with 5 the land pearl in the sixth stays out.
    BazarGetRewardAck ack{.group_id = 1, .server_time = kStartTime, .curr_round = 5};
    *ack.add_reward_card() = {.card_ptt_id = 3001, .card_id = 41};
    reply(ack);

    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kEnergyBun), 5); // Friday's count
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kHorn), 1);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kAgateKey), 1);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kSoulChip), 10);
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kLandPearl), 0);
    const CardVO* card = proxy<PlayerProxy>().getCardVO(41);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_pttId, 3001);
    EXPECT_TRUE(card->m_isNew);
    EXPECT_EQ(lottery().group(1)->brokenBoxes, 0);
    EXPECT_EQ(board(1)->brokenBoxes(), 0);
    EXPECT_TRUE(find<WindowMarketLayer>() != nullptr);
    int lines = 0;
    std::vector<std::string> icons;
    for (const auto& child : find<WindowMarketLayer>()->children()) {
        // Tags 100 to 108 mark the prize lines, room for one per box of the larger group.
        if (child->tag() < 100 || child->tag() >= 109)
            continue;
        ++lines;
        // A line can hold a picture for goods and one for a card; one whose parent is hidden is
        // not on show and is skipped.
        for (const char* icon : {"itemIcon", "cardIcon"})
            if (const auto* sprite = dynamic_cast<engine::Sprite*>(named(*child, icon));
                sprite && sprite->parent()->isVisible())
                icons.push_back(sprite->texture() ? sprite->texture()->file() : "");
    }
    EXPECT_EQ(lines, 5);
    // Each line shows its prize's own picture.
    EXPECT_EQ(icons.size(), 5u);
    EXPECT_THAT(icons, testing::Contains("icon/item/horn.png"));
    for (const std::string& icon : icons)
        EXPECT_TRUE(icon.starts_with("icon/")) << icon;
    // Under the lines, on the window grown for them, the word that a tap goes on.
    WindowMarketLayer& window = *find<WindowMarketLayer>();
    const engine::Node* onward = named(window, "onward");
    ASSERT_NE(onward, nullptr);
    EXPECT_TRUE(shows("Tap to go on"));
    // y grows upwards, so the hint lies below the lines when its top is under their bottom edge.
    const engine::Rect hint = onward->worldBox(), plate = named(window, "background")->worldBox();
    EXPECT_LT(hint.maxY(), named(window, "background2")->worldBox().minY());
    EXPECT_GT(hint.minY(), plate.minY());
    EXPECT_TRUE(hint.minX() > plate.minX() && hint.maxX() < plate.maxX());
}

TEST_F(Market, APrizeTellsAboutItselfAndAnotherTouchOnlyClosesWhatIsOpen)
{
    constexpr engine::Vec2 kFirstBox{194, 660}, kFifthBox{384, 430};
    openWith(0, 0);
    tap(kFirstBox);
    ASSERT_NE(find<MarketGoodsLayer>(), nullptr);
    EXPECT_TRUE(shows("Restores energy."));
    // With the goods window open, this touch closes it and goes no further; the same touch must
    // come again to open the card.
    tap(kFifthBox);
    EXPECT_EQ(find<MarketGoodsLayer>(), nullptr);
    EXPECT_EQ(find<CardLayer>(), nullptr);
    tap(kFifthBox);
    EXPECT_NE(find<CardLayer>(), nullptr);
    tap(engine::Vec2{384, 120});
    EXPECT_EQ(find<CardLayer>(), nullptr);
}

TEST_F(Market, TwoCardPrizesOfOneTemplateAreTwoCards)
{
    qv_res::Market row{.id = 5, .group = 1, .money_num = 1000, .weekday = 5};
    // A Friday row with two equal card prizes. The cards differ in card_id alone, so matching them
    // by template would lose one of the two.
    row.r1_item_type = row.r2_item_type = GOODS_KIND_CARD;
    row.r1_item_id = row.r2_item_id = 3001;
    row.r1_item_num = row.r2_item_num = 1;
    addRows<qv_res::Market>({row});

    BazarGetRewardAck ack{.group_id = 1, .server_time = kStartTime, .curr_round = 2};
    *ack.add_reward_card() = {.card_ptt_id = 3001, .card_id = 41};
    *ack.add_reward_card() = {.card_ptt_id = 3001, .card_id = 42};
    reply(ack);
    EXPECT_NE(proxy<PlayerProxy>().getCardVO(41), nullptr);
    EXPECT_NE(proxy<PlayerProxy>().getCardVO(42), nullptr);
}

TEST_F(Market, SundayIsWeekdaySevenAndADayWithoutARowCreditsNothing)
{
    // Two days after Friday. The C library numbers Sunday 0, while the table calls it 7, so the
    // lookup has to turn one into the other.
    constexpr std::int64_t kSunday = kStartTime + 2 * 24 * 3600;
    qv_res::Market sunday{.id = 7, .group = 1, .money_num = 1000, .weekday = 7};
    sunday.r1_item_type = GOODS_KIND_ITEM;
    sunday.r1_item_id = kHorn;
    sunday.r1_item_num = 3;
    addRows<qv_res::Market>({sunday});
    reply(BazarGetRewardAck{.group_id = 1, .server_time = static_cast<int>(kSunday), .curr_round = 1});
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kHorn), 3);

    // The second group's Saturday row is the sample's; a group of another number has none.
    reply(BazarGetRewardAck{.group_id = 3, .server_time = static_cast<int>(kSunday), .curr_round = 1});
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kHorn), 3);
}

TEST_F(Market, BreakingAutomaticallyGoesOnUntilSilverRunsShortOrARollFails)
{
    proxy<VIPProxy>().m_vipLevel = 2;
    openWith(0, 0);
    tap("onStartAutoBreakClick");
    // 0.15 seconds are enough for one roll to go out, here and after each reply below.
    run(0.15f);
    ASSERT_EQ(sent<BazarRollReq>().size(), 1u);
    EXPECT_TRUE(screen()->isBreakingAutomatically());
    rolled(1, 1, true);
    run(0.15f);
    EXPECT_EQ(sent<BazarRollReq>().size(), 2u);
    // A box that holds firm costs the prize, but the breaking goes on, and without the banner.
    rolled(1, 0, false);
    EXPECT_FALSE(shows("The box held firm!"));
    run(0.15f);
    EXPECT_EQ(sent<BazarRollReq>().size(), 3u);

    // The tabs wait while it runs.
    tap("onTab2Click");
    EXPECT_EQ(board(2), nullptr);
    // 1010 - 1000 leaves 10, less than another roll costs, so the run ends with the message and
    // the count stays at 3.
    player().m_silver = kSmallPrice + 10;
    rolled(1, 1, true);
    EXPECT_TRUE(shows("Not enough silver."));
    EXPECT_FALSE(screen()->isBreakingAutomatically());
    run(0.5f);
    EXPECT_EQ(sent<BazarRollReq>().size(), 3u);
}

TEST_F(Market, AFailedRollStopsAutomaticBreaking)
{
    proxy<VIPProxy>().m_vipLevel = 2;
    openWith(0, 0);
    tap("onStartAutoBreakClick");
    run(0.15f);
    // A non-zero result is a refusal, unlike a box that held firm, and ends the run.
    reply(BazarRollAck{.result = 1, .group_id = 1});
    EXPECT_FALSE(screen()->isBreakingAutomatically());
}

TEST_F(Market, WithoutTheVipLevelTheAutomaticButtonTellsWhichLevelOpensIt)
{
    proxy<VIPProxy>().m_vipLevel = 0;
    openWith(0, 0);
    tap("startAutoBreakBtn");
    EXPECT_TRUE(shows("Opens at VIP level 2"));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_FALSE(screen()->isBreakingAutomatically());
}

TEST_F(Market, TheSecondGroupWaitsForItsLevel)
{
    // Replaces the level from SetUp(): at 1 the second group is shut, so opening on it builds no
    // board and a tap to break sends nothing.
    setLevel(1);
    openWith(0, 0, true);
    EXPECT_TRUE(shows("Opens at level 3"));
    EXPECT_EQ(board(2), nullptr);
    // Nothing is on show to break.
    tap("onBreakClick");
    EXPECT_TRUE(sent<BazarRollReq>().empty());
}

TEST_F(Market, ARollOrACollectionThatGetsNoReplySaysSo)
{
    // No market screen was opened: the message has to come without one.
    timeOut<BazarRollReq>();
    EXPECT_TRUE(shows("The server did not answer."));
    // Lets the first message go away, or the second check would find the old text.
    run(5);
    ASSERT_FALSE(shows("The server did not answer."));
    timeOut<BazarGetRewardReq>();
    EXPECT_TRUE(shows("The server did not answer."));
}

} // namespace
