/*
 * Feeds reward replies to the prize commands and checks what they credit, which hint counts they
 * change and what they announce. A list reply sets the progress and raises the hints, and a claim
 * reply then credits goods and takes the reward off its hint. The prize model outlives a single
 * reply, so the fixture clears it first and the checks within a test often build on the replies
 * before them. `popups` follows the announcements of gains, while points are told in a message
 * instead.
 */
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Fight/Model/RoundProxy.h"
#include "Main/Model/HintProxy.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/system.h"

#include <gmock/gmock.h>

using namespace qv_proto;

namespace {

constexpr int kUnknownCard = 9999;

class PrizeCommands : public GameTest {
protected:
    PrizeCommands() { proxy<PrizeProxy>().clear(); }

    static int hint(std::string_view name) { return proxy<HintProxy>().getHintCount(name); }
    // Bound once to a running counter, so it goes up by itself with each announcement.
    const int& popups = count(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO);

    // `which` is 1 for energy and 2 for PK points, the two that the tests below use.
    static GoodsMiniInfo points(int which, int gained)
    {
        GoodsMiniInfo reward{.goods_type = REWARD_SPECIAL};
        reward.goods_union.special = {.item_ptt_id = static_cast<std::uint16_t>(which), .real_get_count = gained};
        return reward;
    }
    static GoodsMiniInfo cards(std::initializer_list<int> templates)
    {
        GoodsMiniInfo reward{.goods_type = REWARD_CARD};
        // Raised before each use, so the cards get the ids 501, 502 and so on, and no two in a
        // reply are alike.
        std::uint64_t rid = 500;
        for (const int id : templates)
            *reward.goods_union.card.add_card() = {.card_rid = ++rid, .ptt_id = static_cast<std::uint16_t>(id)};
        return reward;
    }
};

TEST_F(PrizeCommands, TheSampleDailyRewardsAreReachedByLoggingIn)
{
    // Both rows count logins: one login reaches the first (target 1), three reach the second as well.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 2}};
    // The whole list is sent again for each case, and the hint must then equal the number due, not
    // add to the earlier one.
    for (const auto& [logins, due] : cases) {
        reply(GetEverydayActivityRewardListAck{.login_count = static_cast<std::uint16_t>(logins)});
        EXPECT_EQ(hint("prizeActiveNew"), due) << logins << " logins";
    }
    // The home's reminders count the logins towards each target, as the reward centre reaches it, and no further.
    const std::pair<int, const char*> progressions[] = {{2, "2/3"}, {3, "3/3"}, {5, "3/3"}};
    for (const auto& [logins, progress] : progressions) {
        reply(GetEverydayActivityRewardListAck{.login_count = static_cast<std::uint16_t>(logins)});
        const auto reminders = proxy<PrizeProxy>().getDailyRewardsDesc();
        ASSERT_EQ(reminders.size(), 2u);
        EXPECT_EQ(reminders[0].text, "Log in 3 times today.");
        EXPECT_EQ(reminders[0].progress, progress) << logins << " logins";
        EXPECT_EQ(reminders[1].progress, "1/1") << logins << " logins";
    }

    // Five logins had made both rewards due; claiming the second leaves one.
    reply(GetEverydayActivityRewardAck{.reward_id = 2});
    EXPECT_EQ(hint("prizeActiveNew"), 1);
    EXPECT_TRUE(proxy<PrizeProxy>().isEveryDayRewardGeted(2));
}

TEST_F(PrizeCommands, PointsGrowUpToTheirMaximumButNeverFallBelowWhatIsHeld)
{
    struct Case {
        int which, held, most, gained, expected;
        const char* message;
    };
    // 95 + 30 would be 125 and stops at 100. The 120 held is already above the maximum and stays,
    // neither cut to 100 nor raised to 125. 10 + 20 stays below 60 and counts in full. The message
    // names the gain sent, even where less was credited.
    const Case cases[] = {
        {2, 95, 100, 30, 100, "PK points received: 30"},
        {2, 120, 100, 5, 120, "PK points received: 5"},
        {1, 10, 60, 20, 30, "You have received 20 energy."},
    };
    for (const Case& c : cases) {
        PlayerVO& me = player();
        // A reference to the player's own field, so the check further down sees what the reply
        // made of it.
        int& value = c.which == 1 ? me.m_energy : me.m_pkValue;
        (c.which == 1 ? me.m_energyMax : me.m_pkValueMax) = c.most;
        value = c.held;
        reply(GetEverydayActivityRewardListAck{.login_count = 1});
        reply(GetEverydayActivityRewardAck{.reward_id = 1, .goods = points(c.which, c.gained)});
        run(0.1f);
        EXPECT_EQ(value, c.expected) << c.message;
        EXPECT_TRUE(shows(c.message)) << c.message;
    }
    EXPECT_EQ(popups, 0);
}

TEST_F(PrizeCommands, ACardWithoutATemplateIsLeftOutOfTheCardsAndThePopup)
{
    const std::size_t before = proxy<PlayerProxy>().cards().size();
    // The unknown card comes first, so the known one behind it proves that the command goes on
    // after skipping.
    reply(GetEverydayActivityRewardAck{.reward_id = 1, .goods = cards({kUnknownCard, 1001})});
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), before + 1);
    EXPECT_EQ(proxy<PlayerProxy>().cards().back()->m_pttId, 1001);
    EXPECT_EQ(popups, 1);

    // The same for a sign-in, which always shows the popup.
    reply(GetSignInRewardAck{.count = 1, .today_count = 1, .goods = cards({kUnknownCard})});
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), before + 1);
    // The popup is announced even though its only card was left out.
    EXPECT_EQ(popups, 2);
}

TEST_F(PrizeCommands, AClaimWithoutARowCreditsNothing)
{
    GoodsMiniInfo silver{.goods_type = REWARD_NORMAL};
    silver.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = MONEY_SILVER, .item_count = 300};
    player().m_silver = 1000;
    // Reward 77 has no row, so its silver is neither credited nor announced. The same silver under
    // reward 2 then brings 1000 to 1300.
    reply(GetEverydayActivityRewardAck{.reward_id = 77, .goods = silver});
    EXPECT_EQ(player().m_silver, 1000);
    reply(GetEverydayActivityRewardAck{.reward_id = 2, .goods = silver});
    EXPECT_EQ(player().m_silver, 1300);
    EXPECT_EQ(popups, 1);
}

TEST_F(PrizeCommands, APaidSignInTakesTenGoldButNeverBelowNothing)
{
    // The first sign-in of a day is free, and later ones cost ten: 25 stays 25, then 25 becomes
    // 15. With only 4 held the result is 0 and not -6.
    const std::tuple<int, std::int64_t, std::int64_t> cases[] = {{1, 25, 25}, {2, 25, 15}, {3, 4, 0}};
    for (const auto& [today, held, expected] : cases) {
        player().m_gold = held;
        reply(GetSignInRewardAck{.count = 5, .today_count = static_cast<std::uint8_t>(today)});
        EXPECT_EQ(player().m_gold, expected) << today;
        EXPECT_EQ(proxy<PrizeProxy>().m_signInStatus.today_count, today);
    }
    EXPECT_EQ(popups, 3);
}

TEST_F(PrizeCommands, TheSignInHintIsRaisedOnceByTheFirstListOfADayNotSignedIn)
{
    reply(GetSignInRewardListAck{.count = 3, .today_count = 1});
    EXPECT_EQ(hint("prizeNew"), 0);
    reply(GetSignInRewardListAck{.count = 3, .today_count = 0});
    // The same list again must not raise the hint to 2.
    reply(GetSignInRewardListAck{.count = 3, .today_count = 0});
    EXPECT_EQ(hint("prizeNew"), 1);
    // Signing in takes the hint back, as nothing is left to do that day.
    reply(GetSignInRewardAck{.count = 4, .today_count = 1});
    EXPECT_EQ(hint("prizeNew"), 0);

    proxy<PrizeProxy>().clear();
    // A count of 20 raises no hint although nothing was signed today, but the list is still noted
    // as received.
    reply(GetSignInRewardListAck{.count = 20, .today_count = 0});
    EXPECT_EQ(hint("prizeNew"), 0);
    EXPECT_TRUE(PrizeProxy::g_getSignList);
}

TEST_F(PrizeCommands, LockedFeaturesIgnoreTheirLists)
{
    // An unlock level of 90 keeps both features locked here, so their lists must leave the flag
    // and the hints alone.
    addRows<qv_res::FeatureUnlock>(
        {{.id = 11, .buttonKey = 11, .level = 90}, {.id = 30, .buttonKey = 30, .level = 90}});
    reply(GetEverydayActivityRewardListAck{.login_count = 3});
    reply(GetEverydayActivityRewardListAck{.result = 5});
    EXPECT_FALSE(PrizeProxy::g_getActivePrizeData);
    EXPECT_EQ(hint("prizeActiveNew"), 0);
    reply(GetSignInRewardListAck{.count = 3, .today_count = 0});
    EXPECT_EQ(hint("prizeNew"), 0);
}

TEST_F(PrizeCommands, AGrowthClaimTakesTotalsAndShowsAnOutfitAlone)
{
    // Both rows have the same condition, which the list reply below meets, so two rewards are due
    // at once.
    addRows<qv_res::GrowthReward>(
        {{.id = 1, .reward_goods_type = GOODS_KIND_OUTFIT, .reward_goods_ptt_id = 2, .cond_type1 = 1, .cond_param1 = 1},
         {.id = 2,
          .reward_goods_type = GOODS_KIND_MONEY,
          .reward_goods_ptt_id = 1,
          .cond_type1 = 1,
          .cond_param1 = 1}});
    reply(GetGrowthRewardListAck{.recharge_count = 0});
    EXPECT_EQ(proxy<VIPProxy>().m_payTotal, 0);
    EXPECT_EQ(hint("prizeGrowthNew"), 2);

    // Despite its name this counts each announcement of gains, so the silver further down raises
    // it too.
    const int& outfits = count(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO);
    // The reply carries no goods; the outfit that is announced comes from the row.
    reply(GetGrowthRewardAck{.reward_id = 1});
    EXPECT_EQ(outfits, 1);
    EXPECT_EQ(hint("prizeGrowthNew"), 1);

    player().m_silver = 12;
    GetGrowthRewardAck silver{.reward_id = 2};
    *silver.goods.add_moneys() = {.money_type = MONEY_SILVER, .money_inc = 100, .money_cur = 5000};
    reply(silver);
    // The total in `money_cur` replaces the 12 held. Adding the gain would have given 112.
    EXPECT_EQ(player().m_silver, 5000);
    EXPECT_EQ(outfits, 2);
    EXPECT_EQ(hint("prizeGrowthNew"), 0);
    EXPECT_TRUE(proxy<PrizeProxy>().isGrowthRewardGeted(1) && proxy<PrizeProxy>().isGrowthRewardGeted(2));

    // One without a row is recorded and shows only its goods.
    reply(GetGrowthRewardAck{.reward_id = 50});
    EXPECT_EQ(outfits, 2);
}

TEST_F(PrizeCommands, FinishedFightsCountIntoTheDay)
{
    auto& round = proxy<RoundProxy>();
    // A reference, so each check reads the counts as they stand after the latest fight.
    const auto& status = proxy<PrizeProxy>().m_activityStatus;
    struct Case {
        FightType kind;
        bool won;
        int arena, baal, campaign;
    };
    // The counts add up from case to case. An arena fight counts only when won, a Baal fight also
    // when lost; the lost story fight adds nothing, and the elite win counts for the campaign.
    const Case cases[] = {
        {FightType::Arena, false, 0, 0, 0}, {FightType::Arena, true, 1, 0, 0}, {FightType::Baal, false, 1, 1, 0},
        {FightType::Story, false, 1, 1, 0}, {FightType::Elite, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        round.m_fightType = c.kind;
        round.m_isWin = c.won;
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::UPDATE_DAY_ACTIVE);
        // The unary plus turns the narrow counters into `int`, so that the two tuples have the
        // same types.
        EXPECT_EQ(std::tuple(+status.rank_combat_count, +status.baal_combat_count, +status.pve_combat_count),
                  std::tuple(c.arena, c.baal, c.campaign));
    }
    EXPECT_EQ(status.enter_rank, 1);
}

TEST_F(PrizeCommands, APushRaisesTheHintOfItsGroup)
{
    // Type 1 belongs to the growth hint, while 0 and 4 both go to the daily one, which therefore
    // reaches 2.
    reply(NewRewardNotificationAck{.reward_type = 1});
    reply(NewRewardNotificationAck{.reward_type = 0});
    reply(NewRewardNotificationAck{.reward_type = 4});
    EXPECT_EQ(hint("prizeGrowthNew"), 1);
    EXPECT_EQ(hint("prizeActiveNew"), 2);
}

} // namespace

namespace {

TEST_F(PrizeCommands, CountersWrapAtTheirWidth)
{
    // Both counters start at the top of their range, so a single step takes the 16-bit one from
    // 65535 to 0 and the 32-bit one to its lowest value. Plain signed addition would be undefined
    // there, so the count must be raised in a way that wraps.
    reply(GetEverydayActivityRewardListAck{.rank_combat_count = 65535, .chat_count = INT32_MAX});
    auto& prizes = proxy<PrizeProxy>();
    prizes.updateActiveData(DailyActivity::ChatMessages, 1);
    prizes.updateActiveData(DailyActivity::ArenaFights, 1);
    EXPECT_EQ(prizes.m_activityStatus.chat_count, INT32_MIN);
    EXPECT_EQ(prizes.m_activityStatus.rank_combat_count, 0);
}

} // namespace
