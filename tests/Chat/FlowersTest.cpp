/*
 * Checks giving flowers and ranking those who receive them, from the limits of the slider to the
 * server's answer and the season's end. The gift tests set the bag, purse and level first, then
 * open the window and work it by tapping its buttons, with server answers, refusals and timeouts
 * supplied by the test. The order matters, because the window works out its limits from the bag
 * and purse it finds. The ranking tests fill the shared model and compare what the screen or a
 * reward row makes of it.
 */
#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/View/ChatMediator.h"
#include "Chat/View/Component/SendFlowerLayer.h"
#include "Chat/View/Component/TopFlowerLayer.h"
#include "Home/Model/GoodsProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "System/Model/VIPProxy.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/chat.h"
#include "proto/flower.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

// Goes into the chat message that opens the window, and is expected back as the receiver in the
// request sent to the server.
constexpr std::uint64_t kReceiver = 10007;

class Flowers : public GameTest {
protected:
    /// The mall's flower entry, at `price` gold a flower.
    static qv_res::GoodsMall flowerEntry(std::uint32_t price, std::uint32_t moneyType = MONEY_GOLD)
    {
        // The braces set the remaining fields to zero, so a test starts from a row in which just
        // these three carry a value.
        qv_res::GoodsMall row{};
        row.id = 62;
        row.money_type = moneyType;
        row.money_value = price;
        return row;
    }
    /// As the chat's flower button opens it, at the mall's price of 2 gold.
    SendFlowerLayer* offerFlowers(int held, std::int64_t gold)
    {
        proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kFlower, held);
        player().m_gold = gold;
        setLevel(20);
        mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, voiceOf(kReceiver, "Bo"));
        settle(0.5f);
        return find<SendFlowerLayer>();
    }
    // Makes the window directly, without the chat's notification, so the level rule does not come
    // in and the price can be chosen. The caller gets a plain pointer that m_window keeps alive
    // until the next call replaces it. Null means that the window could not be made.
    SendFlowerLayer* openWindow(int held, std::int64_t gold, std::uint32_t price)
    {
        proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kFlower, held);
        player().m_gold = gold;
        m_window = SendFlowerLayer::createLayer(kReceiver, "Bo", flowerEntry(price));
        if (!m_window)
            return nullptr;
        m_window->open(false);
        settle(0.5f);
        return m_window.get();
    }
    // Null when no window is open, when nothing has that name, or when the named node is not a
    // button.
    static engine::Button* button(const char* name) { return dynamic_cast<engine::Button*>(findNamed(name)); }
    static engine::Node* findNamed(const char* name)
    {
        auto* window = find<SendFlowerLayer>();
        return window ? named(*window, name) : nullptr;
    }
    static ChatMessage voiceOf(std::uint64_t sender, std::string name)
    {
        return {.messageId = 5,
                .channel = CHANNEL_WORLD,
                .messageType = CHAT_MESSAGE_VOICE,
                .senderId = sender,
                .senderName = std::move(name)};
    }

    // Filled by openWindow() alone. A window from offerFlowers() is looked up in the scene and not
    // held here.
    engine::Ref<SendFlowerLayer> m_window;
};

TEST_F(Flowers, TheSliderOffersWhatTheBagHoldsAndThePurseBuysBetweenOneAndNinetyNine)
{
    struct Case {
        int held;
        std::int64_t gold;
        std::uint32_t price;
        int most;
    };
    // The most is the number held plus what the gold buys in whole flowers, kept between 1 and 99.
    // With 2 held and 11 gold at 2 each, that is 2 + 5 = 7; with 40 held and 1000 gold it would be
    // 540, so 99.
    const Case cases[] = {
        {0, 1, 2, 1},      // nothing to give still offers one
        {150, 0, 2, 99},   // the bag alone passes the limit
        {2, 11, 2, 7},     // 2 held and 5 bought, the rest of the gold too little
        {0, 5, 0, 99},     // free flowers: as many as allowed, and no division by nothing
        {3, -40, 2, 3},    // a debt buys no flowers and takes none away
        {40, 1000, 2, 99}, // and the purse adds to the bag up to the limit
    };
    for (const Case& each : cases) {
        SendFlowerLayer* window = openWindow(each.held, each.gold, each.price);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_getMaxNumber(), each.most) << each.held << " held, " << each.gold << " gold";
        // Closed before the next case opens its own, so that two windows never stand in the scene
        // together.
        window->close();
    }
}

TEST_F(Flowers, GivingTheHeldNumberIsFreeAndMoreShowsItsPriceInRedWhenUnaffordable)
{
    // Two held and 3 gold at 2 each put the slider's end at 3: the two held and one bought. The
    // window starts at one flower.
    SendFlowerLayer* window = offerFlowers(2, 3);
    ASSERT_NE(window, nullptr);
    tap("addBtnOnClick"); // 2, both held
    EXPECT_EQ(textOf("totalPriceLabel"), "0");
    EXPECT_TRUE(button("sendBtn")->isVisible());
    EXPECT_FALSE(button("buysendBtn")->isVisible());

    tap("addBtnOnClick"); // 3: one flower bought for 2 of the 3 gold
    EXPECT_EQ(textOf("totalPriceLabel"), "2");
    EXPECT_TRUE(button("buysendBtn")->isEnabled());
    EXPECT_EQ(findNamed("totalPriceLabel")->color(), (engine::Color{0, 255, 0}));
    tap("addBtnOnClick"); // the slider stops at the 3 that the gold allows
    EXPECT_EQ(textOf("totalSendLabel"), "3");

    // Less gold than the chosen gift needs, since the window opened.
    player().m_gold = 1;
    // The purse was changed behind the window's back. Going down to 2 and up again to 3 makes it
    // work out the price anew, and the 2 gold needed now exceed the 1 left.
    tap("subBtnOnClick");
    tap("addBtnOnClick");
    EXPECT_FALSE(button("buysendBtn")->isEnabled());
    EXPECT_EQ(findNamed("totalPriceLabel")->color(), (engine::Color{255, 0, 0}));
}

TEST_F(Flowers, ARefusedOrUnansweredGiftUnlocksTheWindowAndFliesNoFlowers)
{
    SendFlowerLayer* window = offerFlowers(5, 0);
    ASSERT_NE(window, nullptr);
    tap("sendBtnOnClick");
    ASSERT_EQ(sent<SendFlowerReq>().size(), 1u);
    EXPECT_EQ(sent<SendFlowerReq>()[0].to_player, kReceiver);
    // The window stays locked from the request until an answer or a timeout, and the tap that
    // follows must send nothing more.
    EXPECT_TRUE(window->isLocked());
    tap("sendBtnOnClick");
    EXPECT_EQ(sent<SendFlowerReq>().size(), 1u) << "a gift is sent once";

    clearDefects();
    reply(SendFlowerAck{.result = 18006});
    run(0.1f);
    EXPECT_FALSE(window->isLocked());

    // A second request can go out only because the refusal lifted the lock, so the count of two
    // confirms the unlocking as well.
    tap("sendBtnOnClick");
    ASSERT_EQ(sent<SendFlowerReq>().size(), 2u);
    timeOut<SendFlowerReq>();
    run(1);
    EXPECT_FALSE(window->isLocked());
    EXPECT_TRUE(shows("The server did not answer. Please try again."));
    // Neither the refusal nor the timeout may start the flight, which belongs to a gift that was
    // accepted.
    EXPECT_EQ(find<SendFlowerItem>(), nullptr);
}

TEST_F(Flowers, AnAnsweredGiftOfSeveralFliesFiveTimesAndTheDialogReturnsAfterTheLast)
{
    SendFlowerLayer* window = offerFlowers(5, 0);
    ASSERT_NE(window, nullptr);
    // Raises the gift from one flower to two, so the answer's count of 3 fits the five held
    // before.
    tap("addBtnOnClick");
    tap("sendBtnOnClick");
    reply(SendFlowerAck{.my_flower_count = 3, .gold_count = -5});
    // The answer carries a negative balance, and the purse must show it as 0.
    EXPECT_EQ(player().m_gold, 0);
    EXPECT_FALSE(window->isLocked());
    run(0.3f);
    EXPECT_NE(find<SendFlowerItem>(), nullptr);
    // The dialog is faded while the flowers fly, and has to be fully opaque again once the last of
    // them is gone.
    EXPECT_LT(findNamed("bg")->displayedOpacity(), 255);
    run(4);
    EXPECT_EQ(find<SendFlowerItem>(), nullptr);
    EXPECT_EQ(findNamed("bg")->displayedOpacity(), 255);
    EXPECT_EQ(textOf("myFlowerLabel"), "3");
}

TEST_F(Flowers, OnlyLevelTwentyOrAVipMayGiveAndOneWindowOpensAtATime)
{
    // One level short and no VIP rank, so both ways of being allowed fail. Below, the VIP level
    // alone is raised, which shows that either is enough.
    setLevel(19);
    proxy<VIPProxy>().m_vipLevel = 0;
    const ChatMessage voice = voiceOf(kReceiver, "Bo");
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, voice);
    settle(0.5f);
    EXPECT_EQ(find<SendFlowerLayer>(), nullptr);
    EXPECT_TRUE(shows("Flowers can be given from level 20, or as a VIP."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";

    proxy<VIPProxy>().m_vipLevel = 1;
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, voice);
    // Sent twice with no time run in between, as with a quick double tap. The request for the
    // receiver's details goes out once per window, so a single one means a single window.
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, voice);
    settle(0.5f);
    ASSERT_NE(find<SendFlowerLayer>(), nullptr);
    EXPECT_EQ(mediator<ChatMediator>().sendFlowerLayer(), find<SendFlowerLayer>());
    EXPECT_EQ(sent<QueryPlayerExtraInfoReq>().size(), 1u) << "a second tap opened a second window";

    tap("cancelBtnOnClick");
    settle(0.5f);
    EXPECT_EQ(find<SendFlowerLayer>(), nullptr);
    // The mediator must forget the window when it closes, or its pointer would outlive the window
    // and a later opening could be taken for a second one.
    EXPECT_EQ(mediator<ChatMediator>().sendFlowerLayer(), nullptr);
}

TEST_F(Flowers, TheReceiversDetailsGoToAnOpenWindowAndNotToTheWarList)
{
    setLevel(20);
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, voiceOf(kReceiver, "Bo"));
    settle(0.5f);
    ASSERT_NE(find<SendFlowerLayer>(), nullptr);
    // The war list takes answers of the same type, so its size is noted beforehand and must not
    // grow while the flower window is waiting for one.
    const std::size_t before = proxy<NationFightProxy>().extraInfos().size();
    QueryPlayerExtraInfoAck details{};
    details.avatar = 11002;
    ombrel_kbr::setText(details.name, "Bo");
    reply(details);
    EXPECT_EQ(proxy<NationFightProxy>().extraInfos().size(), before);
}

// Needs no game around it, as both the end and the present moment are passed in. Days are rounded
// down and then raised to at least 1: two and a half days give 2, while ten hours would give 0 and
// so become 1.
TEST(FlowerSeason, DaysLeftAreWholeDaysAndAtLeastOneAlsoOnceOver)
{
    constexpr std::int64_t kNow = 1'800'000'000;
    struct Case {
        std::int64_t end;
        int days;
    };
    const Case cases[] = {
        {kNow + 2 * 86400 + 43200, 2}, // two and a half
        {kNow + 10 * 3600, 1},
        {kNow + 7 * 86400, 7},
        {kNow - 3600, 1}, // over: not 49710 days of an unsigned clock
        {0, 1},
    };
    for (const Case& each : cases)
        EXPECT_EQ(flowerSeasonDaysLeft(each.end, kNow), each.days) << each.end - kNow;
}

using FlowerRanking = GameTest;

TEST_F(FlowerRanking, ThreeOnThePodiumAndTheRestInTheListAndTheModelEmptiedOnLeaving)
{
    auto& model = proxy<TopFlowerProxy>();
    // Ten entries with falling counts, 100 down to 91, so "P1" is the first. Three go to the
    // podium and the other seven to the list.
    std::vector<FlowerListItem> entries(10);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ombrel_kbr::setText(entries[i].player_name, fmt::format("P{}", i + 1));
        entries[i].got_flower_count = static_cast<std::int32_t>(100 - i);
        entries[i].vip_level = static_cast<std::uint16_t>(i == 0 ? 9 : 8);
    }
    model.updateTopData(entries);
    model.seasonEndTime = static_cast<std::uint32_t>(kStartTime + 3 * 86400);
    const auto screen = TopFlowerLayer::createLayer();
    ASSERT_NE(screen, nullptr);
    changeScene(screen, TopFlowerLayer::kLayoutFile);
    settle(1);
    EXPECT_EQ(screen->listRowCount(), 7);
    EXPECT_TRUE(shows("P1"));
    EXPECT_TRUE(shows("P3"));
    EXPECT_TRUE(shows("P4"));
    EXPECT_EQ(textOf("leftDays"), "3");

    // The same screen is refreshed with fewer players. Places filled before must be emptied: the
    // third stand is hidden, the second stays and the list has no rows.
    entries.resize(2);
    model.updateTopData(entries);
    screen->refreshData();
    settle(1);
    EXPECT_EQ(screen->listRowCount(), 0);
    EXPECT_FALSE(named(*screen, "top3Content")->isVisible());
    EXPECT_TRUE(named(*screen, "top2Content")->isVisible());

    leaveScreen();
    EXPECT_TRUE(model.topTen.empty());
    // Leaving drops the entries but keeps the season's end, which the model still holds for the
    // next visit.
    EXPECT_EQ(model.seasonEndTime, static_cast<std::uint32_t>(kStartTime + 3 * 86400));
}

TEST_F(FlowerRanking, ARewardRowShowsItsOwnRewardsOnlyAndFlagsThePlayersBand)
{
    const auto row = TopFlowerRewardItemLayer::createLayer();
    ASSERT_NE(row, nullptr);
    auto& model = proxy<TopFlowerProxy>();

    // Rank 7 falls in the band of row 4 and not in that of row 2. One row object serves for both,
    // so on the change it has to hide the reward children of the former band as well as show its
    // own.
    model.flowerRank = 7;
    row->setData(4);
    EXPECT_TRUE(row->isMySection());
    EXPECT_TRUE(row->childByTag(0)->isVisible());
    EXPECT_FALSE(row->childByTag(2)->isVisible());
    row->setData(2);
    EXPECT_FALSE(row->isMySection());
    EXPECT_TRUE(row->childByTag(2)->isVisible());
    EXPECT_FALSE(row->childByTag(0)->isVisible());
    // Rank 0 means unranked. Row 1 is the telling one to try, since a plain "this rank or better"
    // comparison would let 0 into it.
    model.flowerRank = 0;
    row->setData(1);
    EXPECT_FALSE(row->isMySection()) << "an unranked player is in no band";

    // A reward of a kind without a name leaves its name empty, not the one before.
    std::string name = "Gold", icon = "UI/common/tongyong_zijing.png";
    row->_parseItem({.rewardType = 6, .rewardParam = 1, .rewardCount = 1}, name, icon);
    EXPECT_EQ(name, "Gold") << "the parser itself leaves what it does not know";
    // Both strings are written through references and keep their old value when the parser sets
    // nothing. The icon started out as the very path expected next, so without clearing it that
    // check could not fail.
    name.clear();
    icon.clear();
    const int giftBefore = row->giftId();
    row->_parseItem({.rewardType = 1, .rewardParam = 3, .rewardCount = 1}, name, icon);
    EXPECT_EQ(icon, "UI/common/tongyong_zijing.png");
    EXPECT_EQ(row->giftId(), giftBefore) << "money names no gift";
    // For this kind of reward the parameter is the gift's number, so giftId() follows it, where
    // the money reward above left it alone.
    row->_parseItem({.rewardType = 5, .rewardParam = 1, .rewardCount = 1}, name, icon);
    EXPECT_EQ(row->giftId(), 1);
    EXPECT_EQ(icon, "icon/item/travellers_pack.png");
}

} // namespace
