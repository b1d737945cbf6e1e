/*
 * Checks the guild shop's rows, its buying dialog and its exchange page against a small goods
 * table made by each test. addRows() comes first, then openShop() sets guild, level and bought
 * counts and opens the page; rows are then built on their own with rowOf(), or a dialog is opened
 * over the shop. The dialog takes its item and currency from fields of GuildProxy, so the static
 * sums of GuildShopBuyLayer can be tested without opening it.
 */
#include "Character/Model/CharacterProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildShopLayer.h"
#include "Main/Model/PageStackManager.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/Codes.h"
#include "proto/guild_mall.h"
#include "res/guild.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

using namespace qv_proto;
using Notify = GuildNotifications;

class ShopScreens : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }

    // price_1 is in guild coins and price_2 in gold. discount is the percentage that is still
    // paid, so 100 is the full price. Items ask for guild level 1 unless a test raises it.
    static qv_res::GuildShop item(int id, int limit, int coins, int gold, int discount, int sortOrder)
    {
        return {.id = id,
                .type = 2,
                .ptt_id = 5,
                .count = limit,
                .price_1_type = 4,
                .price_1 = coins,
                .price_2_type = 3,
                .price_2 = gold,
                .can_buy = 1,
                .discount = static_cast<std::uint8_t>(discount),
                .limite_guild_level = 1,
                .sort_order = sortOrder};
    }

    // All three values are set before the page opens. bought is ordered by item id, from id 1. The
    // guild's level of 3 is what the test of the level limit counts on.
    void openShop(std::vector<std::uint32_t> bought)
    {
        guild().guildInfo.guild_id = 5;
        guild().guildInfo.guild_level = 3;
        guild().mallBoughtCounts = std::move(bought);
        notify(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP);
        settle();
    }

    /// Opens the dialog as a row's button does.
    void openDialog(std::int8_t payKind, int index, std::int8_t exchangeKind = 0)
    {
        // The message carries no data: the dialog reads these three fields, so they must be set
        // before it is sent. index is a place in the sorted list, not an item id.
        guild().shopPayKind = payKind;
        guild().shopExchangeKind = exchangeKind;
        guild().shopSelectedIndex = index;
        mvc::send(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP_BUY_LAYER);
        settle(0.3f);
    }

    /// The row of the item at that place of the sorted list.
    static engine::Ref<GuildShopGoodsLayer> rowOf(int index)
    {
        // Builds the row apart from the page, from the list that openShop() has filled. The
        // returned Ref owns it, so hold it for as long as its children are in use.
        auto row = GuildShopGoodsLayer::create();
        row->setData(index);
        return row;
    }
    static std::string labelOf(engine::Node& row, std::string_view name)
    {
        // A node that is missing or is no label gives an empty string, so the comparison fails
        // without a crash.
        auto* label = dynamic_cast<engine::Label*>(named(row, name));
        return label ? std::string(label->text()) : std::string();
    }
    static int enabledBuyButtons(engine::Node& row)
    {
        // Gives 0, 1 or 2; a button that is not found counts as off.
        int enabled = 0;
        for (const char* name : {"btnBuyWithMengDian", "btnBuyWithZiJing"})
            if (auto* button = dynamic_cast<engine::Button*>(named(row, name)))
                enabled += button->isEnabled();
        return enabled;
    }
};

TEST_F(ShopScreens, BoughtCountsAreReadByTheItemsIdWhateverItsPlace)
{
    // The first item sorts last; only it has been bought, to its limit. The list of counts is one short.
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 99), item(2, 20, 10, 5, 80, 2)});
    // The 5 belongs to id 1, which sorts last. Read by place it would wrongly go to the first row,
    // that of id 2.
    openShop({5});
    ASSERT_EQ(guild().shopItemList.front().id, 2);
    const auto first = rowOf(0);
    EXPECT_EQ(labelOf(*first, "lbBuyTimes"), "0/20") << "the count of a missing entry is 0";
    EXPECT_EQ(enabledBuyButtons(*first), 2);
    const int last = static_cast<int>(guild().shopItemList.size()) - 1;
    ASSERT_EQ(guild().shopItemList[last].id, 1);
    const auto bought = rowOf(last);
    EXPECT_EQ(labelOf(*bought, "lbBuyTimes"), "5/5");
    EXPECT_EQ(enabledBuyButtons(*bought), 0);
}

TEST_F(ShopScreens, ABoughtOutItemHasItsButtonsOffAndNothingToConfirm)
{
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 1)});
    // More bought than the limit, as after the limit was lowered.
    openShop({7});
    // 7 bought of 5 leaves -2, which must count as nothing left and not as a number to buy.
    EXPECT_EQ(enabledBuyButtons(*rowOf(0)), 0);
    openDialog(GuildShopBuyLayer::kPayGold, 0);
    EXPECT_EQ(GuildShopBuyLayer::highestCount(), 0);
    EXPECT_EQ(textOf("lbBuyNumber"), "0");
    auto* ok = dynamic_cast<engine::Button*>(named(*find<GuildShopBuyLayer>(), "btnOK"));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
}

// Each buy button names its currency as the balance above the list and the guild's other pages do, within the
// button.
TEST_F(ShopScreens, TheBuyButtonsNameTheirCurrenciesInFull)
{
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 1)});
    openShop({});
    const auto row = rowOf(0);
    for (const auto& [name, currency] :
         {std::pair{"btnBuyWithMengDian", "Guild coins"}, std::pair{"btnBuyWithZiJing", "Gold"}}) {
        auto* button = dynamic_cast<engine::Button*>(named(*row, name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->title(), currency);
        // Measures the drawn title, so a longer currency name must still fit the button.
        EXPECT_LE(button->titleLabel()->boundingBox().size.width, button->contentSize().width) << name;
    }
}

// Refused for want of guild coins, the player is sent to the Exchange page by the names that it gives its wares.
TEST_F(ShopScreens, WantingCoinsPointsToTheExchangeInItsOwnWords)
{
    openShop({});
    reply(GuildMallBuyAck{.ret = 9460});
    settle(0.5f);
    EXPECT_TRUE(
        shows("Not enough guild coins. Exchange fury or card fragments for more, on the shop's Exchange page."));
    // Closes the message first, then opens the page it speaks of, to check that the page uses the
    // same word, fury.
    tap("OK");
    tap("onClick_CardFragment");
    settle();
    EXPECT_TRUE(shows("Fury, won in the arena"));
}

TEST_F(ShopScreens, AnItemAboveTheGuildsLevelSaysWhichLevelItWaitsFor)
{
    // The guild is at level 3, so 4 has to wait while 3 is already enough: the limit itself is
    // included.
    auto above = item(1, 5, 20, 10, 100, 1), at = item(2, 5, 20, 10, 100, 2);
    above.limite_guild_level = 4;
    at.limite_guild_level = 3;
    addRows<qv_res::GuildShop>({above, at});
    openShop({});
    const auto waiting = rowOf(0);
    EXPECT_EQ(enabledBuyButtons(*waiting), 0);
    ASSERT_TRUE(named(*waiting, "lbNeedLevel")->isVisible());
    EXPECT_EQ(labelOf(*waiting, "lbNeedLevel"), "Guild level 4 first");
    const auto open = rowOf(1);
    EXPECT_EQ(enabledBuyButtons(*open), 2);
    EXPECT_FALSE(named(*open, "lbNeedLevel")->isVisible());
}

// 5 less the 3 bought leaves 2. The count starts at 1 and does not go below it, four taps on plus
// stop at 2, and two at 20 coins cost 40.
TEST_F(ShopScreens, TheCountStopsAtWhatIsLeftOfTheLimit)
{
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 1)});
    openShop({3});
    openDialog(GuildShopBuyLayer::kPayCoins, 0);
    EXPECT_EQ(textOf("lbBuyNumber"), "1");
    tap("onSubClick");
    EXPECT_EQ(textOf("lbBuyNumber"), "1");
    for (int i = 0; i < 4; ++i)
        tap("onAddClick");
    EXPECT_EQ(textOf("lbBuyNumber"), "2");
    EXPECT_EQ(textOf("lbTotalPrice"), "40");
}

TEST_F(ShopScreens, TotalsAreAtThePriceThatTheRowShowsAndDoNotOverflow)
{
    // At 50 percent, 80 gold become 40 and two thousand million coins become one thousand million.
    // Three of the latter come to 3'000'000'000, more than a 32-bit int holds, so the total needs
    // 64 bits.
    addRows<qv_res::GuildShop>({item(1, 10, 2'000'000'000, 80, 50, 1)});
    openShop({});
    const auto row = rowOf(0);
    EXPECT_EQ(labelOf(*row, "lbPrice"), "40") << "the row shows the discount";
    EXPECT_EQ(labelOf(*row, "lbPriceMengdian"), "1000000000");
    guild().shopPayKind = GuildShopBuyLayer::kPayGold;
    guild().shopSelectedIndex = 0;
    EXPECT_EQ(GuildShopBuyLayer::totalOf(3), 120);
    guild().shopPayKind = GuildShopBuyLayer::kPayCoins;
    EXPECT_EQ(GuildShopBuyLayer::totalOf(3), 3'000'000'000);
}

// 44 mien make two units of 15, or 30, and the other 14 stay. 3000 would make 200 units but stop
// at 100. Less than one unit, or a negative amount, gives 0.
TEST_F(ShopScreens, FerociousMienIsExchangedInUnitsOfFifteenUpToAHundred)
{
    openShop({});
    struct Case {
        int mien, highest;
        std::int64_t totalAtHighest;
    };
    for (const Case& c :
         {Case{1500, 100, 1500}, Case{3000, 100, 1500}, Case{44, 2, 30}, Case{14, 0, 0}, Case{-5, 0, 0}}) {
        proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien = c.mien;
        // A pay kind of 0 means that nothing is bought, so the exchange kind decides what is
        // counted.
        guild().shopPayKind = 0;
        guild().shopExchangeKind = GuildShopBuyLayer::kExchangeMien;
        EXPECT_EQ(GuildShopBuyLayer::highestCount(), c.highest) << c.mien;
        EXPECT_EQ(GuildShopBuyLayer::totalOf(c.highest), c.totalAtHighest) << c.mien;
    }
    proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien = 14;
    // An exchange concerns no item of the list, hence the index of -1.
    openDialog(0, -1, GuildShopBuyLayer::kExchangeMien);
    EXPECT_EQ(textOf("lbBuyNumber"), "0");
    tap("onClick_OK");
    EXPECT_TRUE(sent<GuildCoinExchangeReq>().empty());
}

// The guard against a second purchase has to outlive the dialog, because the second tap comes from
// a new one.
TEST_F(ShopScreens, APurchaseConfirmedTwiceBeforeItsAnswerIsSentOnce)
{
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 1)});
    openShop({});
    openDialog(GuildShopBuyLayer::kPayGold, 0);
    // The first purchase goes out and no reply() follows, so it is still unanswered when the
    // second is confirmed. sent() keeps earlier requests, so the number stays at 1.
    refuseRequests = false;
    tap("onClick_OK");
    EXPECT_EQ(sent<GuildMallBuyReq>().size(), 1u);
    openDialog(GuildShopBuyLayer::kPayGold, 0);
    tap("onClick_OK");
    EXPECT_EQ(sent<GuildMallBuyReq>().size(), 1u) << "the new dialog's guard does not know the first";
}

TEST_F(ShopScreens, ASuccessWithoutItsPurchaseLeavesTheShopItsKeys)
{
    addRows<qv_res::GuildShop>({item(1, 5, 20, 10, 100, 1)});
    openShop({});
    auto* shop = find<GuildShopLayer>();
    ASSERT_TRUE(shop);
    // Sent without an acknowledgement there is nothing to show, so the shop must not give up its
    // keys to a window that never opens.
    mvc::send(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP_BUY_SUCC_LAYER);
    EXPECT_TRUE(shop->isKeypadEnabled());
    GuildMallBuyAck ack{.mall_id = 1, .inc_count = 2};
    mvc::send(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP_BUY_SUCC_LAYER, ack);
    settle(0.3f);
    EXPECT_FALSE(shop->isKeypadEnabled());
    EXPECT_TRUE(find<GuildShopBuySuccLayer>());
    // Closing the success window hands the keys back to the shop.
    mvc::send(ModuleNames::GUILD, Notify::CMD_HIDE_LEVEL_TWO_LAYER);
    EXPECT_TRUE(shop->isKeypadEnabled());
}

// The way back may be noted only once the answer says that the shop is open. Noting it at the
// request would leave an entry behind when the shop is closed.
TEST_F(ShopScreens, TheMainPageIsNotedForTheWayBackOnlyWhenTheShopOpens)
{
    guild().guildInfo.guild_id = 5;
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MAIN_LAYER);
    settle();
    auto& pages = PageStackManager::instance();
    GuildMallStatusV2Ack closed{.open = 0};
    reply(closed);
    settle(0.3f);
    EXPECT_FALSE(pages.checkPage(Notify::CMD_SHOW_GUILD_MAIN_LAYER)) << "a closed shop left a way back behind";
    GuildMallStatusV2Ack open{.open = 1};
    reply(open);
    settle();
    ASSERT_TRUE(find<GuildShopLayer>());
    EXPECT_TRUE(pages.checkPage(Notify::CMD_SHOW_GUILD_MAIN_LAYER));
}

TEST_F(ShopScreens, AFragmentExchangeOffersSixtyCoinsEachAndGivesUpTheCardItNamed)
{
    auto& player = proxy<PlayerProxy>();
    player.pushCardDebris({.cardId = 1041, .count = 3});
    openShop({});
    tap("onClick_CardFragment");
    settle();
    auto* row = find<GuildShopCardFragmentLayer>();
    ASSERT_TRUE(row);
    tap(named(*row, "btnExchange"));
    settle();
    // Three fragments at 60 coins each make 180.
    ASSERT_TRUE(shows("Give all of these fragments for guild coins (180)?"));
    // Before the answer, the row comes to show another card.
    player.removeDebris(1041);
    player.pushCardDebris({.cardId = 2020, .count = 1});
    mvc::send(ModuleNames::GUILD, Notify::CMD_UPDATE_CARD_FRAGMENT_DATA);
    settle(0.3f);
    tap("Yes");
    const auto exchanges = sent<GuildCoinExchangeReq>();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].type, GUILD_EXCHANGE_CARD_FRAGMENT);
    EXPECT_EQ(exchanges[0].ctx.card_fragment_ptt_id, 1041);
}

// The notification makes the proxy build shopFragmentList. The cards of three and four stars drop
// out, and the others keep the order in which they were added.
TEST_F(ShopScreens, OnlyFragmentsOfFiveStarCardsAreExchanged)
{
    auto& player = proxy<PlayerProxy>();
    // Of three, five, four and five stars.
    for (const int card : {1010, 1041, 1014, 2020})
        player.pushCardDebris({.cardId = card, .count = 2});
    mvc::send(ModuleNames::GUILD, Notify::CMD_UPDATE_CARD_FRAGMENT_DATA);
    const auto& list = guild().shopFragmentList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].cardId, 1041);
    EXPECT_EQ(list[1].cardId, 2020);
}

} // namespace
