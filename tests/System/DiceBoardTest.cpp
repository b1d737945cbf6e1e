/*
 * Plays the monthly dice board from both ends: replies go to the model and taps to the page, and
 * the tests check what the model keeps, what the map shows and when the dice button works again.
 * The fixture's open method shows the dice tab and then fills it with a state reply. A roll then
 * passes through the dice popup, the walk over the squares and, if it won something, the reward
 * list. The popup and the walk take fixed times, so many checks run the clock to just before or
 * just after a step.
 */
#include "Common/UI/Cards/CardLayer.h"
#include "Common/Util/Layouts.h"
#include "support/GameTest.h"

#include "DailySign/Controller/DailySignCommands.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignItemLayer.h"
#include "DailySign/View/DailySignLayer.h"
#include "DailySign/View/DailySignPopups.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/HintProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/PrizeLayer.h"
#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/goods.h"
#include "res/reward.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kJune = 6;

DailySignProxy& board()
{
    return proxy<DailySignProxy>();
}

GoodsMiniInfo goodsReward(int kind, int id, int count)
{
    // The type and the union member have to agree: REWARD_NORMAL goes with normal, REWARD_CARD
    // with card.
    GoodsMiniInfo reward{.goods_type = REWARD_NORMAL};
    reward.goods_union.normal = {.item_type = kind, .item_ptt_id = id, .item_count = count};
    return reward;
}

GoodsMiniInfo cardReward(std::initializer_list<int> templates)
{
    GoodsMiniInfo reward{.goods_type = REWARD_CARD};
    // Raised before use, so the first card gets 901. The count starts anew at each call, so two
    // rewards in one roll can carry the same ids.
    std::uint64_t id = 900;
    for (const int templateId : templates)
        *reward.goods_union.card.add_card() = {
            .card_rid = ++id, .ptt_id = static_cast<std::uint16_t>(templateId), .level = 1};
    return reward;
}

// The three numbers travel as single bytes, so a square as far past the end as 200 still arrives
// whole.
PlayDiceAck roll(int rolled, int reached, int diceLeft, std::initializer_list<GoodsMiniInfo> rewards = {})
{
    PlayDiceAck ack{.dice_result = static_cast<std::uint8_t>(rolled),
                    .new_pos = static_cast<std::uint8_t>(reached),
                    .dice_count = static_cast<std::uint8_t>(diceLeft)};
    for (const GoodsMiniInfo& reward : rewards)
        *ack.add_reward() = reward;
    return ack;
}

class DiceBoard : public GameTest {
protected:
    DiceBoard()
    {
        // Set twice because the model also keeps the position before the current one; the second
        // call leaves 0 in both.
        board().setCurrentPos(0);
        board().setCurrentPos(0);
        board().m_prizeImages.clear();
    }

    /// The reward centre on its dice tab, and the board filled from a state reply.
    DailySignLayer* open(int pos = 0, int dice = 3)
    {
        // The number sent along picks the tab on which the reward centre opens.
        notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, std::int64_t{PrizeLayer::kSignIn});
        settle(0.2f);
        // The page is already standing when the reply comes, as the reply is what fills it.
        reply(GetSignInStatAck{.curr_month = kJune,
                               .curr_pos = static_cast<std::uint8_t>(pos),
                               .dice_count = static_cast<std::uint8_t>(dice)});
        settle(0.2f);
        return mediator<DailySignUIMediator>().layer();
    }
    // Looks the button up afresh at each call and dereferences page(), so the board has to be
    // open.
    static Button* diceButton() { return dynamic_cast<Button*>(named(*page(), "diceButton")); }
    static DailySignLayer* page() { return mediator<DailySignUIMediator>().layer(); }
};

// The model and its replies

TEST_F(DiceBoard, TheStateReplySetsTheHintToTheDiceWhileTheBoardIsNotFinished)
{
    // One square before the end the hint is the number of dice; on square 108, or without dice, it
    // is 0.
    const std::tuple<int, int, int> cases[] = {{3, 107, 3}, {3, 108, 0}, {0, 10, 0}};
    for (const auto& [dice, pos, hint] : cases) {
        reply(GetSignInStatAck{.curr_month = kJune,
                               .curr_pos = static_cast<std::uint8_t>(pos),
                               .dice_count = static_cast<std::uint8_t>(dice)});
        EXPECT_EQ(proxy<HintProxy>().getHintCount("dayilySigninNew"), hint) << dice << " dice at " << pos;
        EXPECT_EQ(board().getCurrentPos(), pos);
        EXPECT_EQ(board().getDiceCount(), dice);
    }
}

TEST_F(DiceBoard, ARollMovesTheMarkerInTheModelFromWhereItStood)
{
    reply(GetSignInStatAck{.curr_month = kJune, .curr_pos = 10, .dice_count = 2});
    const int& received = count(ModuleNames::DAILY_SIGN, DailySignNotifications::DICE_RESULT_RECEIVED);
    reply(roll(4, 14, 1));
    // The model keeps both ends of the move, 10 and 14, which the walk needs to know where to
    // begin.
    EXPECT_EQ(board().getLastPos(), 10);
    EXPECT_EQ(board().getCurrentPos(), 14);
    EXPECT_EQ(board().getPlayDiceAck().new_pos, 14);
    EXPECT_EQ(received, 1) << "a roll without rewards still reaches the board";
    // The hint follows the dice left after the roll, not the 2 held before it.
    EXPECT_EQ(proxy<HintProxy>().getHintCount("dayilySigninNew"), 1);

    // A square past the board's end is its last square.
    reply(roll(6, 200, 0));
    EXPECT_EQ(board().getCurrentPos(), DailySignProxy::kLastSquare);
}

TEST_F(DiceBoard, ARollCreditsGoodsMoneyAndTheCardsBeforeAnUnknownOne)
{
    // Stocks are set to known amounts first: 3 + 5 pearls give 8, and 100 + 700 silver give 800.
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSpiritPearl, 3);
    player().m_silver = 100;
    const std::size_t cards = proxy<PlayerProxy>().cards().size();
    reply(
        roll(3, 3, 0,
             {goodsReward(GOODS_KIND_ITEM, GoodsId::kSpiritPearl, 5), goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 700),
              goodsReward(GOODS_KIND_MONEY, MONEY_GUILD_COIN, 9), cardReward({1002, 9999, 1003})}));
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kSpiritPearl), 8);
    EXPECT_EQ(player().m_silver, 800);
    // 9999 has no card behind it and ends the crediting, so 1003 after it is left out too: one
    // card more, not two.
    ASSERT_EQ(proxy<PlayerProxy>().cards().size(), cards + 1);
    EXPECT_EQ(proxy<PlayerProxy>().cards().back()->m_pttId, 1002);
}

TEST_F(DiceBoard, TheDiceAreTheBagsSoDiceBoughtCountAtOnce)
{
    reply(GetSignInStatAck{.curr_month = kJune, .dice_count = 2});
    // Changes the stock of dice without any reply for the board; getDiceCount has to follow at
    // once instead of keeping the 2.
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kDie, 5);
    EXPECT_EQ(board().getDiceCount(), 5);
}

TEST_F(DiceBoard, AMonthsBlockOfRowsIsFoundByItsFirstRow)
{
    const auto june = DailySignProxy::monthRows(kJune);
    // Each square has a row, so June has 108. Its first id, 541, is 5 * 108 + 1, which follows
    // five months of the same length.
    ASSERT_EQ(june.size(), 108u);
    EXPECT_EQ(june.front()->id, 541);
    EXPECT_EQ(june.back()->pos, 108);
    EXPECT_TRUE(DailySignProxy::monthRows(13).empty());
}

// The page

TEST_F(DiceBoard, ThePageShowsTheBoardAndOffersARollOnlyWithDiceBeforeTheEnd)
{
    // The third case has dice left but stands on the last square, so the end of the board alone
    // disables the button.
    const std::tuple<int, int, bool, bool> cases[] = {{5, 3, true, false}, {5, 0, false, false}, {108, 3, false, true}};
    for (const auto& [pos, dice, canRoll, finished] : cases) {
        ASSERT_TRUE(open(pos, dice));
        EXPECT_EQ(diceButton()->isEnabled(), canRoll) << pos << ", " << dice;
        EXPECT_EQ(named(*page(), "passNotify")->isVisible(), finished);
        // The label counts the squares still ahead: 103 at square 5, and 0 at 108.
        EXPECT_EQ(dynamic_cast<Label*>(named(*page(), "posToEnd"))->text(), std::to_string(108 - pos));
        EXPECT_EQ(dynamic_cast<Label*>(named(*page(), "curStep"))->text(), std::to_string(pos));
        leaveScreen();
    }
}

TEST_F(DiceBoard, TheBoardsTabOpensOnPicturesReadAFewAFrameWhileTheRewardCentreShowedAnother)
{
    auto& cache = TextureCache::instance();
    const auto pictures = DailySignLayer::pictureFiles();
    const auto cached = [&] { return cachedOf(pictures); };
    // Opens another tab, so that whatever is cached before the tap on signBtn was read ahead.
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, std::int64_t{PrizeLayer::kDaily});
    run(1.f / 60);
    EXPECT_LE(mostMadeInAFrame(pictures, 40), 2) << "the frames before took them a few at a time";
    ASSERT_FALSE(page());
    // The pictures are all in place although the board's page does not exist yet.
    EXPECT_EQ(cached(), std::ssize(pictures));
    const int& decodedHere = cache.statistics().decodedHere;
    const int before = decodedHere;
    tap("signBtn");
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->map()->pieces().size(), std::size_t{DailySignItemLayer::kPieces});
    EXPECT_EQ(decodedHere, before) << "the board's opening reads none of its pictures";
    // The reply names the month the model already holds, so the reply itself brings no other
    // month's prizes.
    reply(GetSignInStatAck{.curr_month = static_cast<std::uint8_t>(board().getMonth()), .dice_count = 1});
    EXPECT_FALSE(page()->map()->prizes().empty());
    EXPECT_TRUE(page()->map()->character());
    EXPECT_EQ(decodedHere, before) << "nor does the state's reply, which lays out the prizes and the marker";

    leaveScreen();
    // Drops the textures that nothing uses any more; one still held after the reward centre has
    // gone would be counted below.
    cache.removeUnused();
    EXPECT_EQ(cached(), 0) << "they go with the reward centre";
}

TEST_F(DiceBoard, OpenedOnItsTabTheBoardHasItsPrizesAndMarkerDecodedBeforeTheStatesReply)
{
    // The month has to be known before the page opens, since the reply that names it comes only
    // after the counter has been read.
    board().setCurrentMonth(kJune);
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, std::int64_t{PrizeLayer::kSignIn});
    run(1.f / 60);
    ASSERT_TRUE(page());
    auto& cache = TextureCache::instance();
    // Waits for the decoding still under way and then runs a frame for the cache to take in the
    // results. Without this the check would depend on timing.
    cache.waitForDecoding();
    run(1.f / 60);
    const int& decodedHere = cache.statistics().decodedHere;
    const int before = decodedHere;
    reply(GetSignInStatAck{.curr_month = kJune, .curr_pos = 100, .dice_count = 1});
    EXPECT_FALSE(page()->map()->prizes().empty());
    EXPECT_TRUE(page()->map()->character());
    EXPECT_EQ(decodedHere, before) << "the reply reads none of the prizes' pictures, the last square's light's or the "
                                      "marker's";
}

TEST_F(DiceBoard, TheDieTumblesOnPicturesDecodedWhileTheBoardShowed)
{
    ASSERT_TRUE(open(0, 3));
    run(1.f / 60);
    auto& cache = TextureCache::instance();
    cache.waitForDecoding();
    run(1.f / 60);
    const int& decodedHere = cache.statistics().decodedHere;
    const int before = decodedHere;
    for (const std::string& picture : DailySignDiceLayer::pictureFiles())
        ASSERT_FALSE(cache.find(picture)) << picture << " is not made a texture before the roll shows it";
    auto ack = roll(2, 2, 2);
    // The popup is read from its layout and started by hand, so only its own pictures can move the
    // counter.
    auto dice = readLayout<DailySignDiceLayer>(DailySignDiceLayer::kLayoutFile);
    ASSERT_TRUE(dice);
    dice->setDiceCount(ack.dice_result);
    dice->startDice();
    EXPECT_EQ(decodedHere, before) << "the roll reads none of the die's pictures";
}

TEST_F(DiceBoard, TheDaysToTheMonthsEndFollowItsLengthAndNeverGoBelowNought)
{
    // Leap years follow the full rule: 2024 and 2000 give February 29 days, 2023 and 1900 give 28,
    // so day 10 leaves 19 or 18. Day 31 of April would leave -1 and is held at 0. An unknown
    // month, 13, counts as 30 days, so day 1 leaves 29.
    const std::tuple<int, int, int, int> cases[] = {{2, 2024, 10, 19}, {2, 2023, 10, 18}, {2, 1900, 10, 18},
                                                    {2, 2000, 10, 19}, {12, 2024, 31, 0}, {4, 2024, 31, 0},
                                                    {13, 2024, 1, 29}};
    for (const auto& [month, year, day, left] : cases)
        EXPECT_EQ(DailySignLayer::daysToMonthEnd(month, year, day), left) << month << "/" << year << " day " << day;
}

TEST_F(DiceBoard, TheDiceButtonStaysDisabledFromTheTapUntilTheRewardListCloses)
{
    ASSERT_TRUE(open(0, 3));
    tap(diceButton());
    // Falls on a button already disabled by the first tap, so one request goes out and not two.
    tap(diceButton());
    EXPECT_EQ(sent<PlayDiceReq>().size(), 1u);
    EXPECT_FALSE(diceButton()->isEnabled());

    // Square 2 of June gives silver.
    reply(roll(2, 2, 2, {goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 500)}));
    // The popup closes by itself after about four seconds.
    settle(4.2f);
    ASSERT_FALSE(find<DailySignDiceLayer>());
    // The dice popup has refreshed the page as the walk began.
    EXPECT_FALSE(diceButton()->isEnabled());
    // The walk lights squares 0, 1 and 2 for 0.3 s each and waits another second: 1.9 s, just
    // inside these 2.
    settle(2);
    ASSERT_TRUE(find<SigninRewardListLayer>());
    EXPECT_FALSE(diceButton()->isEnabled());
    // A touch closes the list, and only then may the next roll be made.
    tap(Vec2{384, 512});
    settle(0.2f);
    EXPECT_FALSE(find<SigninRewardListLayer>());
    EXPECT_TRUE(diceButton()->isEnabled());
}

TEST_F(DiceBoard, ARefusedOrUnsentRollGivesTheDiceButtonBack)
{
    ASSERT_TRUE(open(0, 3));
    tap(diceButton());
    ASSERT_FALSE(diceButton()->isEnabled());
    // Any result other than 0 refuses the roll; no popup or walk follows that could give the
    // button back later.
    PlayDiceAck refused{.result = 11701};
    reply(refused);
    settle(0.2f);
    EXPECT_TRUE(diceButton()->isEnabled());

    // Nor does a roll that the connection would not send wait for an answer.
    refuseRequests = true;
    tap(diceButton());
    settle(0.2f);
    EXPECT_TRUE(diceButton()->isEnabled());
}

TEST_F(DiceBoard, AWalkThatTakesNoPrizeShowsTheMarkerAndNoList)
{
    ASSERT_TRUE(open(0, 3));
    tap(diceButton());
    reply(roll(1, 1, 2));
    // About four seconds for the popup, 2 * 0.3 s for squares 0 and 1, then the closing second
    // with a little to spare.
    settle(4.2f + 0.6f + 1.2f);
    EXPECT_FALSE(find<SigninRewardListLayer>());
    EXPECT_TRUE(page()->map()->character()->isVisible());
    EXPECT_TRUE(diceButton()->isEnabled());
}

TEST_F(DiceBoard, BuyingDiceAsksNonVipsAndRefusesOverTheLimitWithTheMarkerShownAgain)
{
    ASSERT_TRUE(open(0, 3));
    // Set by hand, since a VIP would not be asked this question.
    proxy<VIPProxy>().m_vipLevel = 0;
    tap("onBuyDiceButtonClicked");
    settle(0.3f);
    ASSERT_TRUE(shows("Dice are sold to VIP players only. Become a VIP now?"));
    // The marker is hidden while the question is open and has to come back after a No.
    EXPECT_FALSE(page()->map()->character()->isVisible());
    tap("No");
    settle(0.3f);
    EXPECT_TRUE(page()->map()->character()->isVisible());

    // At VIP 1 one die a day may be bought.
    proxy<VIPProxy>().m_vipLevel = 1;
    // The one die allowed at this level counts as bought, so the tap is refused before any
    // purchase.
    proxy<GoodsProxy>().updateBuyLimit(61, 1);
    tap("onBuyDiceButtonClicked");
    settle(0.3f);
    EXPECT_TRUE(shows("You have bought as many as you can today."));
    EXPECT_TRUE(page()->map()->character()->isVisible());
}

// The map

TEST_F(DiceBoard, TheMapScrollsWithinItsEndsAndSpringsBackFromAnEndThatAFlingReaches)
{
    ASSERT_TRUE(open(0, 3));
    DailySignScrollView& view = *page()->scrollView();
    // The offset is largest at the map's bottom and smallest at its top, so moving towards the top
    // lowers it.
    const float bottom = view.maxContainerOffset().y, top = view.minContainerOffset().y;
    ASSERT_LT(top, bottom);
    // The start square lies near the map's bottom, which the frame shows.
    EXPECT_FLOAT_EQ(view.contentOffset().y, bottom);

    // A fling towards the bottom goes no further, and the map springs back a little from it.
    drag({384, 350}, {384, 750}, 0.1f);
    settle(2);
    EXPECT_FLOAT_EQ(view.contentOffset().y, bottom - DailySignScrollView::kRebound);

    // A slow drag moves the map by as far as the finger went, and no further.
    drag({384, 750}, {384, 350}, 1.5f);
    settle(1);
    // The finger went from 750 to 350, so the map moves 400 from where the first rebound left it;
    // 40 is allowed for the end of the drag.
    EXPECT_NEAR(view.contentOffset().y, bottom - DailySignScrollView::kRebound - 400, 40);
    // Flings towards the top end there, a little short of it.
    for (int fling = 0; fling < 20; ++fling)
        drag({384, 800}, {384, 300}, 0.05f);
    settle(3);
    EXPECT_FLOAT_EQ(view.contentOffset().y, top + DailySignScrollView::kRebound);
}

TEST_F(DiceBoard, AWalkLightsEachSquareInTurnAndEndsASecondAfterTheLast)
{
    ASSERT_TRUE(open(5, 3));
    reply(roll(4, 9, 2));
    DailySignItemLayer& map = *page()->map();
    // The square the marker stands on is lit too, so a roll of 4 lights five: 5 * 0.3 s and a
    // closing second give 2.5 s.
    EXPECT_FLOAT_EQ(map.characterMove(), 2.5f);
    // Each of squares 5 to 9 waits k times 0.3 s.
    for (int square = 5; square <= 9; ++square)
        EXPECT_EQ(map.getPositionNodeByIndex(square)->runningActionCount(), 1u) << square;
    // Just past the 1.5 s that the last square waits, so no square may have an action left.
    run(1.55f);
    for (int square = 5; square <= 9; ++square)
        EXPECT_EQ(map.getPositionNodeByIndex(square)->runningActionCount(), 0u) << square;
}

TEST_F(DiceBoard, TheLastRollOfTheMonthEndsOnItsLastSquareAndFinishesTheBoard)
{
    ASSERT_TRUE(open(105, 3));
    DailySignItemLayer& map = *page()->map();
    // June's squares 106 and 108 hold silver and a card; 107 nothing.
    ASSERT_TRUE(map.getPrizeNodeByIndex(106) && map.getPrizeNodeByIndex(108));
    EXPECT_FALSE(map.getPrizeNodeByIndex(107));
    // Tapped as a player would, so that the button is disabled and its state after the walk can be
    // judged.
    tap(diceButton());
    reply(roll(6, 108, 2, {goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 3100), cardReward({1003})}));
    EXPECT_EQ(proxy<HintProxy>().getHintCount("dayilySigninNew"), 0) << "a finished board hints at nothing";
    settle(4.1f);
    ASSERT_FALSE(find<DailySignDiceLayer>());
    // Squares 105 to 108: four steps of 0.3 s, and a second after them.
    settle(2.0f);
    EXPECT_FALSE(find<SigninRewardListLayer>());
    // The prizes stay on the map until the walk is over and go as the list appears.
    EXPECT_EQ(map.prizes().size(), 2u);
    settle(0.3f);
    ASSERT_TRUE(find<SigninRewardListLayer>());
    EXPECT_TRUE(map.prizes().empty());
    // One line for the silver and one for the card.
    EXPECT_EQ(find<SigninRewardListLayer>()->lines().size(), 2u);
    tap(Vec2{384, 512});
    settle(0.2f);
    // Two dice are left, but closing the list must not enable the button on a finished board.
    EXPECT_FALSE(diceButton()->isEnabled());
    EXPECT_TRUE(named(*page(), "passNotify")->isVisible());
    EXPECT_EQ(textOf("posToEnd"), "0");
}

TEST_F(DiceBoard, PrizesLieOnlyOnSquaresAheadAndAreNotLaidTwice)
{
    ASSERT_TRUE(open(10, 3));
    // Belongs to the present page, so after leaveScreen the prizes are fetched through page()
    // again.
    const auto& prizes = page()->map()->prizes();
    ASSERT_FALSE(prizes.empty());
    EXPECT_GT(prizes.front()->m_pos, 10);
    const std::size_t laid = prizes.size();
    // The same state once more, as when the server answers a second time; the prizes must not be
    // doubled.
    reply(GetSignInStatAck{.curr_month = kJune, .curr_pos = 10, .dice_count = 3});
    settle(0.2f);
    EXPECT_EQ(page()->map()->prizes().size(), laid);
    // Compared by square, so the front checked above is the nearest prize, and none lies at or
    // behind square 10.
    EXPECT_TRUE(std::ranges::is_sorted(prizes, {}, [](const auto& prize) { return prize->m_pos; }));

    leaveScreen();
    ASSERT_TRUE(open(108, 3));
    EXPECT_TRUE(page()->map()->prizes().empty());
}

TEST_F(DiceBoard, ATapOnAPrizeSquareOpensItsDetailOrItsCard)
{
    ASSERT_TRUE(open(0, 3));
    DailySignItemLayer& map = *page()->map();
    const auto prizeOn = [&](int square) { return map.getPrizeNodeByIndex(square); };
    ASSERT_TRUE(prizeOn(4));
    // True means that the point lay on a prize. The prize node's own position is passed, in the
    // coordinates the map lays its prizes out in.
    EXPECT_TRUE(map.displayPrizeDetail(prizeOn(4)->position()));
    settle(0.3f);
    ASSERT_TRUE(find<DailySignPrizeDetailLayer>());
    EXPECT_TRUE(shows("Energy Bun") && shows("x 1"));
    EXPECT_FALSE(map.character()->isVisible());
    // A touch closes the detail, which also brings the marker back.
    tap(Vec2{384, 900});
    settle(0.2f);
    EXPECT_FALSE(find<DailySignPrizeDetailLayer>());
    EXPECT_TRUE(map.character()->isVisible());

    ASSERT_TRUE(prizeOn(12));
    // This square holds a card, so the card's own layer opens and not the detail popup.
    EXPECT_TRUE(map.displayPrizeDetail(prizeOn(12)->position()));
    settle(0.3f);
    EXPECT_TRUE(find<CardLayer>());
    // A point off the map meets no prize and gives false.
    EXPECT_FALSE(map.displayPrizeDetail({-500, -500}));
}

// The marker

TEST_F(DiceBoard, TheCubeTurnsByTheTimeBetweenDrawsAcrossTheClocksWrapAndWithinATurn)
{
    // A reading whose milliseconds pass 2^32 between two draws.
    constexpr std::int64_t kBeforeWrap = (std::int64_t{1} << 32) * 400 - 500;
    // The clock stands 500 ms short of a multiple of 2^32, so the second added below takes the low
    // 32 bits from 4294966796 to 500. Were the reading cut to them and the times subtracted as
    // plain numbers, the step would be hugely negative.
    Clock::instance().setStepped(kBeforeWrap);
    // The angles are shared by all cubes, so whatever an earlier one left is overwritten first.
    DailySignCharacterLayer::angles() = {.yaw = 300, .pitch = 0, .roll = 0};
    const auto cube = DailySignCharacterLayer::create({100, 100}, "UI/signin/cube_128.png", 32);
    cube->draw(Renderer::instance(), {});
    EXPECT_FLOAT_EQ(DailySignCharacterLayer::angles().yaw, 300) << "the first draw turns nothing";
    Clock::instance().advance(1.0);
    cube->draw(Renderer::instance(), {});
    const auto& turned = DailySignCharacterLayer::angles();
    // One second adds 168 degrees of yaw; 468 is past a full turn and comes back as 108.
    EXPECT_NEAR(turned.yaw, 300 + 168 - 360, 0.01);
    EXPECT_NEAR(turned.pitch, 108, 0.01);
    EXPECT_NEAR(turned.roll, 114, 0.01);
}

TEST_F(DiceBoard, AHiddenGlowMakesNoRings)
{
    ASSERT_TRUE(open(0, 3));
    CurrentGlowEffect& glow = *page()->map()->glow();
    const std::size_t rings = glow.ringCount();
    // While hidden, the effect goes on being run for five seconds, yet the number of rings must
    // stay as it was.
    glow.setVisible(false);
    run(5);
    EXPECT_EQ(glow.ringCount(), rings);
    glow.setVisible(true);
    run(8);
    // A faded ring is used again: three at most at a time.
    EXPECT_LE(glow.ringCount(), 3u);
}

// The popups

TEST_F(DiceBoard, TheDicePopupHandsOverAfterFourSecondsOrAtATouch)
{
    ASSERT_TRUE(open(0, 3));
    const int& walks = count(ModuleNames::DAILY_SIGN, DailySignNotifications::MOVE_CHARACTER);
    reply(roll(6, 6, 2));
    settle(0.2f);
    ASSERT_TRUE(find<DailySignDiceLayer>());
    // With the 0.2 s above this makes 3.8 s, just short of the hand-over; the 0.3 s below go past
    // it.
    run(3.6f);
    EXPECT_TRUE(shows("6"));
    EXPECT_EQ(walks, 0);
    run(0.3f);
    EXPECT_EQ(walks, 1);
    EXPECT_FALSE(find<DailySignDiceLayer>());

    reply(roll(3, 9, 1));
    settle(0.2f);
    // The touch ends the popup early and starts the walk at once.
    tap(Vec2{384, 512});
    EXPECT_EQ(walks, 2);
    EXPECT_FALSE(find<DailySignDiceLayer>());
    EXPECT_FALSE(find<DailySignFloatMessageLayer>());
    // The popup is gone, so a second touch must not start the same walk again.
    tap(Vec2{384, 512});
    EXPECT_EQ(walks, 2);
}

TEST_F(DiceBoard, ADieRestsOnTheRolledFaceAndANumberNoFaceShowsLeavesTheFaceOut)
{
    ASSERT_TRUE(open(0, 3));
    // A 6 rests on its own face. 7 has no face, so the die stays on a picture of its tumbling.
    const std::pair<int, const char*> cases[] = {{6, "UI/signin/dice_s_6.png"}, {7, "UI/signin/dice_d_4.png"}};
    for (const auto& [rolled, resting] : cases) {
        auto dice = readLayout<DailySignDiceLayer>(DailySignDiceLayer::kLayoutFile);
        page()->addChild(dice);
        dice->setDiceCount(rolled);
        dice->startDice();
        run(1.95f);
        // The die has no name to look up, so it is taken as the sprite among the popup's children
        // that is not the desk.
        Sprite* die = nullptr;
        for (const auto& child : dice->children())
            if (auto* sprite = dynamic_cast<Sprite*>(child.get()); sprite && sprite != named(*dice, "diceDesk"))
                die = sprite;
        ASSERT_TRUE(die);
        EXPECT_EQ(die->texture(), TextureCache::instance().find(resting)) << rolled;
        // Each round reads its own popup, so the old one is taken off the page first.
        dice->removeFromParent();
    }
}

TEST_F(DiceBoard, TheRewardListHasALinePerGoodsAndCardAndGrowsOnlyFromItsLayoutSize)
{
    auto list = readLayout<SigninRewardListLayer, SigninRewardItemayer>(SigninRewardListLayer::kLayoutFile);
    ASSERT_TRUE(list);
    // Read before any content is added, as the size that later growth is measured from.
    const Size base = list->baseListSize();
    list->addContents(
        roll(6, 6, 0, {cardReward({1002, 1003, 1010}), goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 500)}));
    auto lines = list->lines();
    // Three cards take a line each and the silver a fourth.
    ASSERT_EQ(lines.size(), 4u);
    const float lineHeight = lines[0]->contentSize().height;
    // The layout has room for three lines, so the fourth adds one line's height.
    EXPECT_FLOAT_EQ(list->listSize().height, base.height + lineHeight);
    int lit = 0;
    for (SigninRewardItemayer* line : lines)
        lit += named(*line, "ndBgLightEffect")->isVisible();
    // As many lines are lit as there are cards; the silver's line is not.
    EXPECT_EQ(lit, 3);

    list->addContents(
        roll(2, 2, 0, {goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 500), goodsReward(GOODS_KIND_ITEM, 3, 1)}));
    EXPECT_EQ(list->lines().size(), 2u);
    // A second showing replaces the first and goes back to the layout's height. Growth reckoned
    // from the current size would have kept the extra line.
    EXPECT_FLOAT_EQ(list->listSize().height, base.height);
}

TEST_F(DiceBoard, ARollOfSixtyCardsIsClearedWholeByTheNextShowing)
{
    auto list = readLayout<SigninRewardListLayer, SigninRewardItemayer>(SigninRewardListLayer::kLayoutFile);
    ASSERT_TRUE(list);
    // Ten times the same template: the cards are not merged, so six such rewards give 60 lines.
    const auto tenCards = cardReward({1002, 1002, 1002, 1002, 1002, 1002, 1002, 1002, 1002, 1002});
    list->addContents(roll(6, 6, 0, {tenCards, tenCards, tenCards, tenCards, tenCards, tenCards}));
    ASSERT_EQ(list->lines().size(), 60u);
    list->addContents(roll(1, 1, 0, {goodsReward(GOODS_KIND_MONEY, MONEY_SILVER, 500)}));
    // None of the 60 old lines may remain beside the new one.
    EXPECT_EQ(list->lines().size(), 1u);
}

} // namespace
