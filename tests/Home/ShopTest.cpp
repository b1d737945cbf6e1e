/*
 * Opens the shop's windows by notification, works their buttons and plays the server's part with
 * hand-made replies, then checks the requests that went out, the player's data and the words on
 * the screen. Rows added to the configuration tables stand for the offers. The main fixture gives
 * the player a known level and sum of gold, from which the expected counts and balances follow. A
 * second fixture opens the mall in several window shapes to check its layout.
 */
#include "support/GameTest.h"

#include "Cinematic/Model/CinematicProxy.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/Mall.h"
#include "Home/View/GMPlaneLayer.h"
#include "Home/View/Item/AmountWindows.h"
#include "Home/View/Item/GoodsBuySuccess.h"
#include "Home/View/Item/IosPayLayers.h"
#include "Home/View/Item/ItemListLayer.h"
#include "Home/View/Item/WindowsEnergy.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Model/HintProxy.h"
#include "Rank/Model/RankProxy.h"
#include "System/Model/VIPProxy.h"
#include "engine/base/Clock.h"
#include "engine/widget/EditBox.h"
#include "proto/Codes.h"
#include "proto/maintenance.h"
#include "proto/player.h"
#include "support/Beams.h"
#include "support/TableRows.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace qv_proto;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Notify = HomeNotifications;
using Offer = qv_res::GoodsMall;

namespace {

class Shop : public GameTest {
protected:
    Shop()
    {
        // The tests reckon from these figures: three pieces at 20, for example, leave 1000 - 60 =
        // 940 gold. The gold also caps how many pieces the buy window offers.
        setLevel(12);
        player().m_gold = 1000;
        player().m_energyMax = 120;
    }

    static GoodsProxy& bag() { return proxy<GoodsProxy>(); }

    void tell(const char* name, mvc::Body body = {}) { notify(ModuleNames::HOME, name, body); }
    static void replyLimits(std::uint8_t energyRestores)
    {
        // The number says how many restores have been used, not how many are left: in the tests
        // below 0 leaves the gold button awake, while 5 puts it to sleep unless the VIP level is
        // raised.
        ActorLimitDataAck ack{};
        *ack.limit_data.add_use_elems() = {.id = PaidFunc::kRestoreEnergy, .op_count = energyRestores};
        reply(ack);
    }
    /// Opens the buy window, pushes the slider to its end, and gives the count that is then asked for; 0 for none.
    int buyMost(const Offer& offer)
    {
        // Earlier requests are dropped, so the first one found belongs to this window. The slider
        // is pushed far beyond any maximum and is expected to stop at its own end. The plus sign
        // turns the count into an int, as the other branch is.
        requests.clear();
        tell(Notify::SHOW_ITEM_BUY, offer);
        find<Slider>()->setValue(1000);
        tap("onOKClick");
        const auto asked = sent<GoodsBuyReq>();
        return asked.empty() ? 0 : +asked.front().count;
    }
    // Types into the edit box that is found and confirms; the window with the box must be open
    // already.
    void enter(std::string_view text, std::string_view button)
    {
        find<EditBox>()->setText(text);
        tap(button);
    }
};

Offer offerOf(std::uint32_t price, std::uint16_t kind = GOODS_KIND_ITEM, std::uint16_t id = GoodsId::kHorn)
{
    // An offer in gold that can be bought. The fields not named are zero, so it carries no limit,
    // no VIP level and no dates until a test sets them.
    return {.id = 900, .goods_type = kind, .ptt_id = id, .can_buy = 1, .money_type = MONEY_GOLD, .money_value = price};
}

Offer limitedTo(std::uint16_t count)
{
    // The price of 10 would allow 100 pieces for 1000 gold, so that the limit and not the money
    // decides.
    Offer offer = offerOf(10);
    offer.limitBuyType = 1;
    offer.vip0_limit_count = count;
    return offer;
}

TEST_F(Shop, TheBuyWindowOffersWhatMoneyAndLimitsAllow)
{
    // A gift row with the transfer's id, for the case in which kind and id have to be told apart.
    addRows<qv_res::Gifts>({{.id = GoodsId::kTransferBox, .img = "vip_gift"}});
    // Two pieces of offer 900 are already bought, which matters just to the offers with a limit: 5
    // - 2 leaves 3. A limit of 1 would give -1, and there the window still offers one.
    bag().updateBuyLimit(900, 2);
    // The transfer is paid from 350 - 100 = 250, enough for two at 100. The gift with the same id
    // is paid from the 1000 gold, enough for ten. Where money would allow more, 20 is the most,
    // and a price of 0 must reach that without a division by zero.
    bag().m_topupToday = 350;
    bag().m_topupConsumeToday = 100;

    const struct {
        const char* what;
        Offer offer;
        int most;
    } cases[] = {
        {"plenty of money", offerOf(1), 20},
        {"money for three", offerOf(300), 3},
        {"too dear", offerOf(1001), 0},
        {"free", offerOf(0), 20},
        {"three left", limitedTo(5), 3},
        {"bought beyond the limit, which is the server's to refuse", limitedTo(1), 1},
        {"a transfer, out of today's top-up", offerOf(100, GOODS_KIND_ITEM, GoodsId::kTransferBox), 2},
        {"a gift with the transfer's id", offerOf(100, GOODS_KIND_GIFT, GoodsId::kTransferBox), 10},
    };
    for (const auto& [what, offer, most] : cases)
        EXPECT_EQ(buyMost(offer), most) << what;
}

TEST_F(Shop, ATotalMayPassThirtyTwoBits)
{
    // Two at 3,000,000,000 fit into the player's gold, three do not. The sum of 6,000,000,000
    // would come out as 1,705,032,704 if it were cut to 32 bits.
    player().m_gold = 7'000'000'000;
    tell(Notify::SHOW_ITEM_BUY, offerOf(3'000'000'000));
    tap("onAddClick");
    EXPECT_TRUE(shows("6000000000"));

    // The plus button shows what one more would cost, but only the slider's count is bought.
    tap("onAddClick");
    EXPECT_TRUE(shows("9000000000"));
    tap("onOKClick");
    ASSERT_THAT(sent<GoodsBuyReq>(), SizeIs(1));
    EXPECT_EQ(+sent<GoodsBuyReq>()[0].count, 2);
}

TEST_F(Shop, TheMallListsWhatThePlayerMaySeeNow)
{
    // Gives each offer its id as its order too. The lists expected below run from the highest to
    // the lowest.
    const auto row = [](int id, auto change) {
        Offer offer = offerOf(10);
        offer.id = offer.order = id;
        change(offer);
        return offer;
    };
    const auto sellBetween = [](Offer& offer, const char* begin, const char* end) {
        ombrel_kbr::setText(offer.limitBuyTimeBegin, begin);
        ombrel_kbr::setText(offer.limitBuyTimeEnd, end);
    };
    // Each row differs from a plain offer in one respect: not for sale, sold once, following
    // another offer, bound to a VIP level, past its dates, before its dates, or the transfer.
    addRows<Offer>({
        row(901, [](Offer& offer) { offer.can_buy = 0; }),
        row(902, [](Offer& offer) { offer.limitBuyNum = offer.limitVisible = 1; }),
        row(903, [](Offer& offer) { offer.prefix = 902, offer.limitBuyNum = offer.limitVisible = 1; }),
        row(904, [](Offer& offer) { offer.limitBuyNum = 1; }),
        row(905, [](Offer& offer) { offer.limitVIPLevel = 3, offer.vip3_limit_count = 1; }),
        row(906, [](Offer& offer) { offer.limitVIPLevel = 3, offer.visible_has_no_ability = 1; }),
        row(907, [&](Offer& offer) { sellBetween(offer, "2001-01-01 00:00:00", "2002-01-01 00:00:00"); }),
        row(908, [&](Offer& offer) { sellBetween(offer, "2099-01-01 00:00:00", ""); }),
        row(909, [](Offer& offer) { offer.ptt_id = GoodsId::kTransferBox; }),
    });
    const auto listed = [] {
        std::vector<int> ids;
        // Ids up to 900 are left out, so that the expected lists hold just the rows added here.
        for (const Offer* offer : Mall::listedOffers())
            if (offer->id > 900)
                ids.push_back(+offer->id);
        return ids;
    };

    // Missing are 901, which cannot be bought, 903, whose forerunner 902 is not sold out yet, 905,
    // which needs VIP 3, 907, whose time is over, and 909, the transfer. 908 is listed although
    // its sale has yet to begin.
    proxy<LoginProxy>().m_payPlatform = 3;
    EXPECT_THAT(listed(), ElementsAre(908, 906, 904, 902));

    // With all three sold out, 902 gives way to 903, which stays in view as the last of its line,
    // while 904 lacks limitVisible and goes. VIP 3 brings 905 and takes 906 away, and the other
    // pay platform brings the transfer.
    for (const int soldOut : {902, 903, 904})
        bag().updateBuyLimit(soldOut, 1);
    proxy<VIPProxy>().m_vipLevel = 3;
    proxy<LoginProxy>().m_payPlatform = 1;
    EXPECT_THAT(listed(), ElementsAre(909, 908, 905, 903));
}

TEST_F(Shop, APurchaseIsChargedAndOnlyTheItemSetsTheRobberyTokens)
{
    addRows<Offer>({offerOf(20)});
    const int& announced = count(ModuleNames::EQUIP, EquipNotifications::ROBBERY_TOKEN_DATA);
    // Three bought at 20 each cost 60. The reply's cur_count is the new total in the bag, while
    // its inc_count goes on the tally of the offer's limit.
    GoodsBuyAck ack{.mall_id = 900, .type = GOODS_KIND_ITEM, .ptt_id = 17, .inc_count = 3, .cur_count = 8};
    reply(ack);
    EXPECT_EQ(player().m_gold, 940);
    EXPECT_EQ(bag().getGoodsCountByID(17), 8);
    EXPECT_EQ(bag().getGoodsLimitBuy(900), 3);

    // A gift that happens to have the item's id 17 and a total of 0. If the kind were not looked
    // at, the tokens would fall from 8 to 0 and be announced a second time.
    ack.type = GOODS_KIND_GIFT;
    ack.cur_count = 0;
    reply(ack);
    EXPECT_EQ(proxy<EquipmentProxy>().m_robTokenItems, 8);
    EXPECT_EQ(announced, 1);
}

TEST_F(Shop, RepliesFindTheMallUnopenedAndTheTopUpLayersGone)
{
    tell(Notify::SHOW_ITEMlIST);
    // These replies come while the mall's page has not been opened, so their handlers must manage
    // without its views. The purchase has to be counted all the same and shows once the tab is
    // tapped.
    replyLimits(0);
    reply(GoodsBuyAck{.mall_id = 1, .type = GOODS_KIND_ITEM, .ptt_id = 5, .inc_count = 1, .cur_count = 1});
    reply(QueryChangeNameStatAck{.change_name_fee = 77});
    tap(Vec2{384, 100});
    tap("onGiftsTabClick");
    EXPECT_TRUE(shows("1/10"));

    tell(Notify::IOS_PAY_BEGIN);
    tell(Notify::IOS_PAY_WAIT_BEGIN);
    ASSERT_TRUE(find<IosPayLayer>() && find<IosPayWaitLayer>());
    // Leaving the screen takes both top-up layers with it, and the end and the success are
    // reported afterwards. The success still has to ask for the balance, once, and a new top-up
    // must be able to open its layer again.
    leaveScreen();
    tell(Notify::IOS_PAY_END);
    tell(Notify::IOS_PAY_SUCCESS, 0);
    EXPECT_THAT(sent<ActorBalanceQueryReq>(), SizeIs(1));
    tell(Notify::IOS_PAY_BEGIN);
    EXPECT_TRUE(find<IosPayLayer>());
}

TEST_F(Shop, TheWaitForAPaymentEndsByItself)
{
    tell(Notify::IOS_PAY_BEGIN);
    run(1);
    EXPECT_TRUE(shows("10%"));
    saveShot("top_up_bonus.png");
    tap("onClick_btnPay");
    run(1);
    saveShot("payment_wait.png");
    // The wait has lasted 79 s here and must still be on the screen; two seconds later, at 81 s,
    // it must have closed without any reply.
    run(78);
    EXPECT_TRUE(find<IosPayWaitLayer>());
    run(2);
    EXPECT_FALSE(find<IosPayWaitLayer>());
}

TEST_F(Shop, APriceTooLongForItsDigitsIsWrittenOut)
{
    const qv_res::IosPayConfig offer{.id = 1, .gainNum = 7, .itemPrice = 12345};
    // The row is made the scene itself, so that the digits found can come from nowhere else.
    const auto row = IosGoodLayer::createIosGoodLayer();
    row->setData(offer);
    changeScene(row);
    run(0.1f);
    EXPECT_TRUE(shows("12345"));
}

TEST_F(Shop, TheEnergyButtonsWakeWhenTheLimitsShowRestoresLeft)
{
    // All restores are used up when the window opens. Opening it a second time must not ask for
    // the limits again, and a tap on the sleeping button must send nothing.
    replyLimits(5);
    tell(Notify::SHOW_WINDOW_ENERGY);
    tell(Notify::SHOW_WINDOW_ENERGY);
    EXPECT_THAT(sent<ActorLimitDataReq>(), SizeIs(1));
    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), IsEmpty());

    // The new limits arrive while the window is open and must wake its button without its being
    // opened again.
    replyLimits(0);
    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), SizeIs(1));
}

TEST_F(Shop, ARestoreOfEnergyGrowsDearerAndCountsOnceUnlessRefused)
{
    proxy<VIPProxy>().m_vipLevel = 2;
    bag().updateGoodsInfo(GoodsId::kEnergyPotion, 1);
    replyLimits(5);
    tell(Notify::SHOW_WINDOW_ENERGY);
    EXPECT_TRUE(shows("for 20 gold"));

    tap("onUseGoldClick");
    // A result other than 0 is a refusal: the restore does not count, and the tally stays at the 5
    // that were set.
    reply(ActorFuncAck{.result = 1, .func_id = PaidFunc::kRestoreEnergy});
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kRestoreEnergy), 5);

    tap("onUseGoldClick");
    EXPECT_EQ(+sent<ActorFuncReq>().back().func_param3, 20);
    // No result is given, so it is 0 and the restore succeeds: the tally goes to 6 and the energy
    // shown is the reply's 40. What gold remains is then below the next price, so the third tap
    // brings up the message and the number of requests stays at 2.
    reply(ActorFuncAck{.func_id = PaidFunc::kRestoreEnergy,
                       .result_param1 = GOODS_KIND_MONEY,
                       .result_param2 = MONEY_GOLD,
                       .result_param3 = 1,
                       .result_param4 = 15,
                       .property = {.energy = 40, .curr_level = 12}});
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kRestoreEnergy), 6);
    EXPECT_TRUE(shows("40/120"));

    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), SizeIs(2));
    EXPECT_TRUE(shows("Not enough gold."));
}

TEST_F(Shop, ARestoreIsAskedForOnceUntilItsReplyAndNotCountedWhenTheConnectionRefusesIt)
{
    replyLimits(0);
    tell(Notify::SHOW_WINDOW_ENERGY);
    // The second tap falls into the wait for the reply and must send nothing. The restore is
    // counted as soon as it is asked for, and the refusal below takes it back, from 1 to 0.
    tap("onUseGoldClick");
    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), SizeIs(1));
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kRestoreEnergy), 1);

    reply(ActorFuncAck{.result = 1, .func_id = PaidFunc::kRestoreEnergy});
    clearDefects();
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kRestoreEnergy), 0);
    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), SizeIs(2));
    // This request gets no reply. Once the guard's own wait is over the button must work again,
    // while the restore stays counted at 1.
    run(SpendGuard::kOwnWaitSeconds + 0.1f);
    clearDefects();

    // A request that the connection does not take must neither raise the tally to 2 nor start the
    // wait; the next tap, with the connection willing again, has to go out.
    refuseRequests = true;
    tap("onUseGoldClick");
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kRestoreEnergy), 1);
    refuseRequests = false;
    tap("onUseGoldClick");
    EXPECT_THAT(sent<ActorFuncReq>(), SizeIs(3));
}

TEST_F(Shop, TheFunctionsOfArenaAndRobberyReachTheirModels)
{
    // The same change travels with all three replies, yet each value may be applied just once, by
    // the function it belongs to: the protections end at 1000 + 60 and 1000 + 90 s from now, not
    // at a multiple.
    const PropertyChange change{
        .arena_remain_count = 4, .curr_level = 12, .rob_protection_time_inc = 60, .arena_protection_time_inc = 90};
    const std::time_t now = engine::Clock::instance().now();
    proxy<EquipmentProxy>().m_protectEndTime = now + 1000;
    proxy<RankProxy>().protectEndTime = static_cast<std::uint64_t>(now + 1000);
    for (const std::uint16_t function : {6, 22, 23})
        reply(ActorFuncAck{.func_id = function, .result_param3 = 2, .property = change});

    EXPECT_EQ(proxy<RankProxy>().remainChallengeCount, 4);
    EXPECT_EQ(bag().getFuncLimit(PaidFunc::kArenaChallenges), 2);
    EXPECT_EQ(proxy<EquipmentProxy>().m_protectEndTime, now + 1060);
    EXPECT_EQ(proxy<RankProxy>().protectEndTime, static_cast<std::uint64_t>(now + 1090));
}

TEST_F(Shop, ARobberyProtectionBoughtWhileNoneRunsStartsNow)
{
    const std::time_t now = engine::Clock::instance().now();
    // The new end has to be reckoned from the later of the old end and now. Adding the hour to an
    // end of 0 or to one 500 s ago would give too little or nothing; an end of exactly now is the
    // border between the cases.
    for (const std::time_t endBefore : {std::time_t{0}, now - 500, now}) {
        proxy<EquipmentProxy>().m_protectEndTime = endBefore;
        reply(ActorFuncAck{.func_id = PaidFunc::kRobberyProtection,
                           .result_param3 = 1,
                           .property = {.rob_protection_time_inc = 3600}});
        EXPECT_EQ(proxy<EquipmentProxy>().m_protectEndTime, now + 3600) << endBefore;
    }
}

TEST_F(Shop, AnArenaProtectionBoughtWhileNoneRunsStartsNow)
{
    // The arena's protection ends at 0 once its count-down has run out.
    const auto now = static_cast<std::uint64_t>(engine::Clock::instance().now());
    // The same three cases as for the robbery, here in unsigned seconds, as this model keeps its
    // time in 64 bits without a sign.
    for (const std::uint64_t endBefore : {std::uint64_t{0}, now - 500, now}) {
        proxy<RankProxy>().protectEndTime = endBefore;
        reply(ActorFuncAck{.func_id = PaidFunc::kArenaProtection,
                           .result_param3 = 1,
                           .property = {.arena_protection_time_inc = 3600}});
        EXPECT_EQ(proxy<RankProxy>().protectEndTime, now + 3600) << endBefore;
    }
}

TEST_F(Shop, AGiftIsCreditedWholeAndListedWithoutWhatHasNoRow)
{
    // The entries without a row stand before the horn, so crediting that stopped at the first
    // unknown id would lose the horn and fail the count of 9.
    GoodsUseAck ack{.use_reason = 1};
    *ack.goods.add_items() = {.item_ptt_id = 999, .item_inc = 1, .item_cur = 1};
    *ack.goods.add_chests() = {.chest_ptt_id = 999, .chest_inc = 1, .chest_cur = 1};
    *ack.goods.add_items() = {.item_ptt_id = GoodsId::kHorn, .item_inc = 2, .item_cur = 9};
    // Three cards with their own ids but of one kind: each is added to the player's cards, while
    // the window names the kind with the number 3.
    for (const std::uint32_t id : {51, 52, 53})
        *ack.goods.add_cards() = {.id = id, .ptt_id = 3010, .level = 1};
    reply(ack);
    run(0.1f);

    EXPECT_EQ(bag().getGoodsCountByID(GoodsId::kHorn), 9);
    EXPECT_TRUE(proxy<PlayerProxy>().getCardVO(53));
    ASSERT_TRUE(find<GoodsBuySuccess>());
    EXPECT_TRUE(shows("Horn") && shows("Flame Fox") && shows("3"));
}

TEST_F(Shop, TheWayBackToTheBagIsForgottenAtHomeAndInTheBag)
{
    for (const char* destination : {Notify::SHOW_HOME, Notify::SHOW_ITEMlIST}) {
        // Set again in each round, as the notification of the round before is expected to have
        // cleared it.
        bag().m_needBack = true;
        tell(destination);
        EXPECT_FALSE(bag().m_needBack) << destination;
    }
}

TEST_F(Shop, GoldInThePoolLightsTheMallsHintOnce)
{
    // The hint is set rather than added to: a second reply with gold leaves it at 1, not 2, and a
    // second one with an empty pool leaves it at 0, not -1.
    for (const auto& [pool, hint] : {std::pair{40u, 1}, {80u, 1}, {0u, 0}, {0u, 0}}) {
        reply(QueryMonthCardInfoAck{.gold_pool = pool});
        EXPECT_EQ(proxy<HintProxy>().getHintCount("mallNew"), hint) << pool;
    }
}

TEST_F(Shop, ANewNameIsCleanedAndLimitedInBytes)
{
    tell(Notify::CHANGE_NAME_ITEM_CLICK);
    // Each of these Chinese characters takes 3 bytes in UTF-8, so five of them make 15, which is
    // allowed, and the added letter makes 16, which is not.
    enter("月光宝盒月a", "onOKClick");
    EXPECT_TRUE(shows("That name is too long."));
    // The bar and the tab would bring the text to 17 bytes. It passes because they are taken out
    // before the length is measured.
    enter("月光|宝盒\t月", "onOKClick");
    ASSERT_THAT(sent<ChangeNameReq>(), SizeIs(1));
    EXPECT_STREQ(sent<ChangeNameReq>()[0].new_name, "月光宝盒月");

    // The reply comes after the wait has been given up and still counts. It is empty, so the new
    // name must come from what was asked for, and the change costs 10 of the 1000 gold.
    timeOut<ChangeNameReq>();
    EXPECT_TRUE(shows("The server did not answer."));
    reply(ChangeNameAck{});
    EXPECT_EQ(player().m_name, "月光宝盒月");
    EXPECT_EQ(player().m_gold, 990);
}

TEST_F(Shop, TheConsoleSendsEveryLineAndSteersTheTutorial)
{
    tell(Notify::SHOW_HOME);
    run(1);
    tell(Notify::OPEN_GM);
    // A blank without a number sets 0, from which the tutorial starts over.
    const std::pair<const char*, int> lines[] = {
        {"setgp 12", 12}, {"setgp", 12}, {"RESET", 1}, {"do Setgp 7", 7}, {"setgp ", 1}};
    for (const auto& [line, progress] : lines) {
        enter(line, "onClickEnter");
        EXPECT_EQ(proxy<CinematicProxy>().getProgress(), progress) << line;
        EXPECT_STREQ(sent<GmCommandReq>().back().cmd, line);
    }
    reply(GmCommandAck{.result = 5});
    // The failed command is the last line sent, whose own blank at the end is one of the three
    // before the word Error.
    EXPECT_TRUE(shows("send : setgp   Error!"));
    saveShot("console.png");
    tap("onClickBack");
    EXPECT_FALSE(find<GMPlaneLayer>());
}

/// The lowest band of the beam below `page`, which is its footer's.
std::optional<Rect> footerBeamOf(Node& page)
{
    // Yields no value when the page has no beam, which the caller has to check. The band is copied
    // out, since the list it was found in ends with this function.
    const std::vector<Rect> bands = beamBandsOf(page);
    const auto lowest = std::ranges::min_element(bands, {}, &Rect::minY);
    return lowest == bands.end() ? std::nullopt : std::optional<Rect>(*lowest);
}

// Built on the general fixture and not on the shop's, so the player here has none of the gold or
// the level set there.
struct MallWindows : GameTest, testing::WithParamInterface<Size> {
    MallWindows() : GameTest(GetParam()) {}
};

// The word to a guest that he cannot top up, shown where the platform refuses it, stands clear of the mall's list
// above it and of the footer that holds the buttons below it.
TEST_P(MallWindows, TheGuestsTopUpLineStandsClearOfTheListAndTheButtons)
{
    notify(ModuleNames::HOME, Notify::SHOW_ITEMlIST);
    tap("onGiftsTabClick");
    auto* screen = find<ItemListLayer>();
    ASSERT_TRUE(screen);
    const Node* line = named(*screen, "topUpTipsLabel");
    const Node* list = named(*screen, "giftRect");
    ASSERT_TRUE(line && list && line->parent());
    // The search begins at the line's parent, which is the page that the line shares with its
    // footer, so beams elsewhere on the screen are not taken for it.
    const std::optional<Rect> footer = footerBeamOf(*line->parent());
    ASSERT_TRUE(footer) << "no footer on the mall's page";
    constexpr float kClearance = 10;
    // World coordinates grow upwards: the list's lower edge must be at least 10 above the line's
    // upper edge, and the line's lower edge at least 10 above the footer's upper one.
    EXPECT_GE(list->worldBox().minY() - line->worldBox().maxY(), kClearance);
    EXPECT_GE(line->worldBox().minY() - footer->maxY(), kClearance);
    expectWithinWindowSides("the guest's top-up line", line->worldBox());
}

INSTANTIATE_TEST_SUITE_P(Windows, MallWindows, windowShapes(), windowShapeName);

} // namespace
