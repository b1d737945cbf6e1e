// The bag, the mall's limits, VIP privileges and feature locks.

#include "Common/Util/FeatureUnlockCheck.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Global.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/VIPFuncGuide.h"
#include "engine/widget/Button.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

using namespace engine;

namespace {

struct Goods : GameTest {
    // Bound once the GameTest base has been constructed, so each test works on the proxy that
    // belongs to its own game.
    GoodsProxy& bag = proxy<GoodsProxy>();
};

TEST_F(Goods, UpdatesAreTotalsAndNoneIsNoEntry)
{
    bag.updateGoodsInfo(7, 0);
    EXPECT_TRUE(bag.goods().empty());
    // The second number replaces the first, so the count is 5 and not 8. The chest with the same
    // id 7 is kept apart from the goods and outlives their removal.
    bag.updateGoodsInfo(7, 3);
    bag.updateGoodsInfo(7, 5);
    bag.updateChestInfo(7, 1);
    EXPECT_EQ(bag.getGoodsCountByID(7), 5);
    bag.updateGoodsInfo(7, 0);
    EXPECT_EQ(bag.getGoodsInfoByID(7), nullptr);
    EXPECT_NE(bag.getChestInfoByID(7), nullptr);
}

TEST_F(Goods, EnergyGetsDearerWithTodaysUsesUntilTheServerResetsThem)
{
    for (const auto& [uses, units] : {std::pair{4, 1}, {5, 2}, {14, 2}, {15, 4}, {24, 4}, {25, 8}}) {
        // Unlike updateGoodsInfo, this call takes an increase, so the count so far is subtracted
        // to arrive at the uses wanted. The units step up at 5, 15 and 25 uses.
        bag.updateFuncLimit(PaidFunc::kRestoreEnergy, uses - bag.getFuncLimit(PaidFunc::kRestoreEnergy));
        EXPECT_EQ(bag.getUseNumOnce(PaidFunc::kRestoreEnergy), units) << uses;
    }
    addRows<qv_res::VIPConfig>({{.level = 0, .func3 = PaidFunc::kRestoreEnergy, .param3 = 6}});
    // The loop ends at 25 uses against a limit of 6, and what remains stops at 0 instead of going
    // to -19.
    EXPECT_EQ(bag.getRemainUseTime(PaidFunc::kRestoreEnergy), 0);
    // A function without a limit in the VIP row answers -1.
    EXPECT_EQ(bag.getMaxUse(PaidFunc::kRestorePK), -1);
    // Empty data sets the uses back to none, which frees all 6 again.
    bag.updateGoodsLimitData({});
    EXPECT_EQ(bag.getRemainUseTime(PaidFunc::kRestoreEnergy), 6);
}

TEST_F(Goods, WhatIsLeftOfAMallRowFollowsItsKindOfLimit)
{
    // Each row is asked after 5 purchases. Row 901 is not for sale and leaves 0; 902 has no limit
    // and gives 65535; 903 allows 3, which is used up and does not turn negative; 904 allows 9 at
    // VIP level 2, so 4 are left.
    addRows<qv_res::GoodsMall>({{.id = 901},
                                {.id = 902, .can_buy = 1},
                                {.id = 903, .can_buy = 1, .limitBuyNum = 3},
                                {.id = 904, .can_buy = 1, .limitVIPLevel = 2, .vip2_limit_count = 9}});
    proxy<VIPProxy>().m_vipLevel = 2;
    for (const auto& [row, left] : {std::pair{901, 0}, {902, 65535}, {903, 0}, {904, 4}}) {
        bag.updateBuyLimit(row, 5);
        EXPECT_EQ(bag._getLeftLimiteNum(row), left) << row;
        EXPECT_EQ(bag.isCanBuy(row), left > 0) << row;
    }
    // One level below limitVIPLevel the row is closed, although 4 purchases were left.
    proxy<VIPProxy>().m_vipLevel = 1;
    EXPECT_FALSE(bag.hasBuyAbility(904));
}

TEST_F(Goods, ASaleGoesByTheServersClockAndADiscountByTheDevices)
{
    // The device shows 15 January 2027, and the server is thirty days ahead.
    Global::g_clientLoginTime = kStartTime;
    // Thirty days after 15 January is 14 February, inside the window from 10 to 20 February, while
    // the device's own date lies before it.
    Global::g_serverLoginTime = kStartTime + 30 * 86400;
    qv_res::GoodsMall row{.id = 905, .can_buy = 1, .limitBuyType = 2, .limitBuyNum = 1};
    // The sale and the discount get the same window, so a different answer can only come from the
    // clock used.
    for (auto* begin : {&row.limitBuyTimeBegin, &row.discountTimeBegin})
        ombrel_kbr::setText(*begin, "2027-02-10 00:00:00");
    for (auto* end : {&row.limitBuyTimeEnd, &row.discountTimeEnd})
        ombrel_kbr::setText(*end, "2027-02-20 00:00:00");
    addRows<qv_res::GoodsMall>({row});
    EXPECT_TRUE(bag.isCanBuy(905));
    EXPECT_FALSE(GoodsProxy::isInDiscoutTime(row));
    // With the server back on the device's date the sale has not begun either.
    Global::g_serverLoginTime = kStartTime;
    EXPECT_FALSE(bag.isCanBuy(905));
}

struct Vip : GameTest {
    VIPProxy& vip = proxy<VIPProxy>();
};

TEST_F(Vip, ClearingACoolDownGetsCheaperByTheMinute)
{
    // Nothing left, or less than nothing, still costs 1. The first ten minutes cost 3 a minute,
    // rounded down: 599 seconds come to 29.95 and give 29. Late minutes are cheaper: the ten
    // between 21600 and 22200 seconds add only 8.
    for (const auto& [seconds, gold] :
         {std::pair{-5, 1}, {0, 1}, {599, 29}, {600, 30}, {900, 40}, {3600, 135}, {21600, 495}, {22200, 503}})
        EXPECT_EQ(VIPProxy::getCharacterClearCdConsume(seconds), gold) << seconds;
}

TEST_F(Vip, ProgressRunsBetweenTheTotalsOfTwoLevels)
{
    addRows<qv_res::VIPConfig>(
        {{.level = 3, .consume = 100}, {.level = 4, .consume = 500}, {.level = 5, .consume = 500}});
    // At level 3 the player has paid 100 of the 400 between the totals 100 and 500, which is 25
    // percent, and owes 300. Levels 4 and 5 share a total, so the span is 0 and must count as
    // complete rather than be divided by. Level 20 has nothing above it.
    for (const auto& [level, paid, percent, owed] : {std::tuple{3, 200, 25, 300}, {4, 500, 100, 0}, {20, 0, 100, 0}}) {
        vip.m_vipLevel = level;
        vip.m_payTotal = paid;
        EXPECT_EQ(vip.getCurrentProgress(), percent) << level;
        EXPECT_EQ(vip.getUpgradePayCount(), owed) << level;
    }
}

TEST_F(Vip, APrivilegeOfTheLastLevelIsRefusedBelowItWithAWayToTheVipScreen)
{
    std::vector<qv_res::VIPConfig> rows(21);
    for (int level = 0; level <= 20; ++level)
        rows[level].level = level;
    // Only the last row grants the privilege, so the search for the level to name in the refusal
    // has to run to the end of the table.
    rows[20].param12 = 1;
    addRows<qv_res::VIPConfig>(rows);
    // A reference, so that it shows the notification sent after this line.
    const int& vipScreens = count(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);

    vip.m_vipLevel = 19;
    EXPECT_TRUE(VIPFuncGuide::checkVipOpen(VipFunc::FastSweep));
    EXPECT_FALSE(VIPFuncGuide::checkVipOpen(VipFunc::ClearReinforcementCd));
    // The refusal opens a box, which needs a moment of game time before its text and buttons can
    // be found.
    run(1);
    EXPECT_TRUE(shows("VIP level 20"));
    tap("Yes");
    run(1);
    EXPECT_EQ(vipScreens, 1);
}

TEST_F(Vip, APriceIsConfirmedOnlyIfThePlayerCanPayIt)
{
    int bought = 0;
    // The price for 500 is 20 gold. With 19 the box still names the price, but Yes buys nothing;
    // with 20 the callback runs once.
    for (const int gold : {19, 20}) {
        player().m_gold = gold;
        VIPFuncGuide::showConfirmBox(
            VIPFuncGuide::Purchase::ClearReinforcementCd, [&] { ++bought; }, 500);
        run(1);
        EXPECT_TRUE(shows("20"));
        tap("Yes");
        run(1);
        EXPECT_EQ(bought, gold == 20);
    }
}

// Keeps the last state it was told, so a test can see whether the observer was notified.
struct Mark : Object, NewFeatureObserver {
    void updateNewFeature(bool isNew) override { shown = isNew; }
    bool shown = false;
};

using Unlocks = GameTest;

TEST_F(Unlocks, AFeatureOpensWithItsLevelAndIsNewUntilThisPlayerVisitsIt)
{
    // Both features open at level 10. The row with hide set makes its button invisible until then,
    // the other only disables it.
    addRows<qv_res::FeatureUnlock>({{.buttonKey = 1, .level = 10}, {.buttonKey = 3, .level = 10, .hide = 1}});
    auto& features = FeatureUnlockCheck::instance();
    const auto disabled = make<Button>(), hidden = make<Button>();
    const auto mark = make<Mark>();
    const std::array keys{FeatureKey::Mail};
    // The level is set before registration because registering applies the current state at once;
    // no levelUpCheck comes before the first expectation.
    setLevel(9);
    features.regUnlockCheck(FeatureKey::Mail, disabled);
    features.regUnlockCheck(FeatureKey::Settings, hidden);
    features.registerUpdate(mark, keys);
    EXPECT_TRUE(disabled->isVisible() && !disabled->isEnabled() && !hidden->isVisible() && !mark->shown);

    setLevel(10);
    features.levelUpCheck();
    EXPECT_TRUE(disabled->isEnabled() && hidden->isVisible() && mark->shown);

    features.clearNewFeature(FeatureKey::Mail);
    EXPECT_FALSE(mark->shown);
    // Visits are remembered per player, so under another id the feature counts as new again.
    ++PlayerProxy::ACTOR_ID;
    EXPECT_TRUE(features.hasNewFeature(keys));
    // Far above the opening level a feature is no longer new, even for a player who never visited
    // it.
    setLevel(26);
    EXPECT_FALSE(features.hasNewFeature(keys));
}

} // namespace
