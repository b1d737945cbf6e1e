/*
 * Covers how gains are announced and what a balance or VIP reply does to the player. Gains travel
 * as a `GoodsAddInfo` in one notification, whose `showType` chooses between a popup and a text
 * message, and things without a table row are left out of both. Detail windows are opened
 * directly, while balances and levels come in as replies. Saved settings and global flags are
 * shared state, so the tests set them before they rely on them.
 */
#include "support/GameTest.h"

#include "Common/UI/GoodsDetailLayers.h"
#include "Main/Global.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/GetItemInfoLayer.h"
#include "System/View/VIPUpdateLayer.h"
#include "engine/io/UserDefaults.h"
#include "platform/StorePurchaseCommands.h"

#include "proto/Codes.h"
#include "proto/payment.h"
#include "proto/player.h"
#include <limits>

using namespace engine;
using namespace qv_proto;

namespace {

// The horn has a row in the item table; 999 has none among the items, chests or month cards.
constexpr int kHorn = 7, kUnknown = 999;

class Obtained : public GameTest {
protected:
    void announce(const GoodsAddInfo& info) { notify(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, info); }
};

/// Two things without a row, then two horns and five guild coins.
GoodsAddInfo mixedGains()
{
    // The things without a row come first, so stopping at them instead of skipping them would lose
    // the horns and coins as well.
    GoodsAddInfo info;
    *info.goods.add_items() = {.item_ptt_id = kUnknown, .item_inc = 1};
    *info.goods.add_chests() = {.chest_ptt_id = kUnknown, .chest_inc = 1};
    *info.goods.add_items() = {.item_ptt_id = kHorn, .item_inc = 2};
    *info.goods.add_moneys() = {.money_type = MONEY_GUILD_COIN, .money_inc = 5};
    return info;
}

TEST_F(Obtained, ThePopupSkipsWhatHasNoRowAndTakesInWhatComesLater)
{
    announce(mixedGains());
    GoodsAddInfo outfit;
    // The key is the outfit's id, and outfit 1 is the one shown as Princess. It has to join the
    // popup that is already open.
    outfit.outfits[1] = 1;
    announce(outfit);
    EXPECT_TRUE(shows("Horn") && shows("Guild coins") && shows("Princess"));

    tap(Vec2{384, 512});
    EXPECT_FALSE(find<GetItemInfoLayer>());
}

TEST_F(Obtained, AWindowThatGrowsAgainKeepsItsScrollBarAndListInsideIt)
{
    GoodsAddInfo one;
    *one.goods.add_items() = {.item_ptt_id = kHorn, .item_inc = 1};
    announce(one);
    GoodsAddInfo more;
    // Four more lines join the one already there, so the window is laid out a second time while on
    // show.
    for (const std::uint8_t money : {MONEY_SILVER, MONEY_STONE, MONEY_GOLD, MONEY_GUILD_COIN})
        *more.goods.add_moneys() = {.money_type = money, .money_inc = 5};
    announce(more);
    settle(0.2f);
    auto* popup = find<GetItemInfoLayer>();
    ASSERT_NE(popup, nullptr);
    Node& window = *named(*popup, "back");
    for (const char* part : {"scrollBar", "rectNode"}) {
        SCOPED_TRACE(part);
        const Node* node = named(*popup, part);
        ASSERT_TRUE(node->isVisible());
        const Rect box = node->boundingBox();
        // Both parts must lie between 0 and the window's height; a part still placed for the
        // smaller window would stick out at one end.
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), window.contentSize().height);
    }
}

TEST_F(Obtained, TheMessageSkipsThemTooAndAddsThePoints)
{
    GoodsAddInfo info = mixedGains();
    // A `showType` of 0 asks for the message in place of the popup.
    info.showType = 0;
    info.energyAdd = 5;
    *info.goods.add_moneys() = {.money_type = MONEY_SILVER, .money_inc = 5'000'000'000};
    announce(info);
    // The silver is more than 32 bits can hold and must be printed in full. The energy comes from
    // `energyAdd` and not from the list of goods.
    EXPECT_TRUE(shows("You obtained\nHorn x 2\nSilver x 5000000000\nEnergy x 5\n"));
}

TEST_F(Obtained, ADetailOpensOnlyForAThingThatHasARow)
{
    const std::tuple<int, int, const char*> cases[] = {
        {GOODS_KIND_MONEY, MONEY_GOLD, "The precious coin."},
        {GOODS_KIND_OUTFIT, 1, "Princess (7d)"},
        {GOODS_KIND_OUTFIT, 2, "Enchantress (forever)"},
        {GOODS_KIND_FUNC, 1, "Name Card"},
    };
    for (const auto& [kind, id, text] : cases) {
        CommonGoodsDetailLayer::showGoodsDetail(kind, id);
        run(0.3f);
        EXPECT_TRUE(shows(text)) << text;
        // Closes the window before the next case, so each text is found in its own window.
        tap(Vec2{384, 512});
    }
    CommonGoodsDetailLayer::showGoodsDetail(GOODS_KIND_ITEM, kUnknown);
    CommonGoodsDetailLayer::showMonthCardDetail(kUnknown);
    run(0.3f);
    EXPECT_FALSE(find<CommonGoodsDetailLayer>());
}

TEST_F(Obtained, APackageListsItsMoneyAndGoods)
{
    const auto popup = GiftPakageDetailLayer::create();
    popup->showGiftDetail(1);
    popup->open();
    run(0.5f);
    EXPECT_TRUE(shows("Silver  X5000") && shows("Stone  X100") && shows("Spirit Pearl  X20"));
    EXPECT_FALSE(shows("Gold"));
    saveShot("package.png");
    const engine::Node* window = find<GiftItemLayer>()->parent();
    // A bottom edge above 0 for each child means that the window grew enough for all lines of the
    // package.
    for (const engine::Node* child : window->children())
        EXPECT_GT(child->boundingBox().minY(), 0) << "a line hangs out of the window";
}

TEST_F(Obtained, ASettledOrderCannotNameAnotherSetting)
{
    auto& settings = UserDefaults::instance();
    // `music` is a real setting, and the order below bears the same name. Stored under the bare
    // name, the order would switch the music on; `settledOrderKey` keeps the two apart.
    settings.setBool("music", false);
    reply(ActorBalanceQueryAck{.balance = 70, .topup_total = 300, .vip_level = 2, .apple_cos = "music"});
    EXPECT_FALSE(settings.getBool("music"));
    EXPECT_TRUE(settings.getBool(settledOrderKey("music")));
    EXPECT_EQ(player().m_gold, 70);
    EXPECT_EQ(proxy<VIPProxy>().m_vipLevel, 2);

    reply(ActorBalanceQueryAck{});
    EXPECT_FALSE(settings.getBool(settledOrderKey("")));
}

// The home screen shows the level by a picture of each of the levels 0 to 20, which a senseless level would miss.
TEST_F(Obtained, ALevelBeyondTheLevelsThatThereAreIsTakenAsTheNearestOne)
{
    // Levels are held between 0 and 20: 97 and the largest 32-bit number become 20, and -4 becomes
    // 0.
    for (const auto& [sent, kept] : {std::pair{97, 20}, {std::numeric_limits<std::int32_t>::max(), 20}, {-4, 0}}) {
        reply(ActorBalanceQueryAck{.vip_level = sent});
        EXPECT_EQ(proxy<VIPProxy>().m_vipLevel, kept) << sent;
    }
}

TEST_F(Obtained, OnlyARiseOutsideATutorialIsCelebrated)
{
    // The columns are the new level, whether a tutorial runs, and whether the popup is expected.
    // The old level is 3, so the first case is no rise. The celebrated case comes last, since its
    // popup would spoil a later check for none.
    const std::tuple<std::uint8_t, bool, bool> cases[] = {{3, false, false}, {15, true, false}, {15, false, true}};
    for (const auto& [level, inTutorial, isCelebrated] : cases) {
        Global::g_isCinematicRunning = inTutorial;
        // Reset for each case, so the 150 below must come from this reply and not from the one
        // before.
        player().m_energyMax = 0;
        reply(VIPChangeAck{.energy_max = 150, .old_vip_level = 3, .new_vip_level = level});
        run(1);
        EXPECT_EQ(player().m_energyMax, 150);
        EXPECT_EQ(find<VIPUpdateLayer>() != nullptr, isCelebrated) << +level << inTutorial;
    }
    saveShot("vip15.png");
}

} // namespace
