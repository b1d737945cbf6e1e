/*
 * Checks the models behind events and rewards, from login days and the arena to the boss, daily
 * prizes and the card collection. The plain tests call a model or its static functions directly,
 * while those on the Events fixture take proxies from a running game. They follow one pattern:
 * data is handed over as the server would send it, then the model is asked what is open, due or
 * taken.
 */
#include "Active/Model/ActiveProxy.h"
#include "Baal/Model/BaalProxy.h"
#include "Boss/Model/BossProxy.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Settings/Model/SettingsProxy.h"
#include "System/Model/PrizeProxy.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

using namespace qv_proto;

namespace {

using Events = GameTest;

TEST(LoginReward, CountsOnlyTheDaysLoggedInAndNotClaimed)
{
    // Each bit of claimed stands for a day, the lowest for the first. With 3 days and 0b101, day 2
    // alone is open and today's reward is taken. With 0b11001, days 2 and 3 are open, and the bits
    // for days 4 and 5 are ignored because those days have not come. Nine days with all seven bits
    // set leave nothing open.
    const struct {
        std::uint8_t days, claimed;
        int open, lastOpen;
        bool doneToday;
    } cases[] = {{9, 0x7F, 0, 1, true}, {0, 0, 0, 0, true}, {3, 0b101, 1, 2, true}, {3, 0b11001, 2, 3, false}};
    for (const auto& each : cases) {
        LoginRewardProxy reward;
        reward.updateData(1, each.days, each.claimed);
        EXPECT_EQ(reward.getCanGetCount(), each.open) << +each.claimed;
        EXPECT_EQ(reward.getLastUndoneDay(), each.lastOpen);
        EXPECT_EQ(reward.isDoneToday(), each.doneToday);
    }
}

TEST(Arena, BeatingAnOpponentScoresAtLeastOne)
{
    // The scores fit 1.2 for each thousand of force, rounded down: 12345 gives 14.8 and so 14. A
    // force of 0 would give nothing and is raised to 1.
    for (const auto& [force, score] : {std::pair{0, 1}, {999, 1}, {12345, 14}, {1'000'000, 1200}}) {
        ActorRankInfo opponent{};
        opponent.max_gs = force;
        EXPECT_EQ(RankProxy::getChanllengeScore(opponent), score);
    }
}

TEST(Baal, OnlyOccupiedSlotsHaveHitPoints)
{
    BaalBriefInfo baal{};
    // Slot 0 has hit points but no template id, so it is empty and its 50 must neither keep the
    // baal alive nor add to the maximum. Slot 6 is occupied with 0 of 70 left.
    baal.baal_mob_hp[0] = baal.baal_mob_hp_max[0] = 50;
    baal.baal_mob_ptt_id[6] = 1;
    baal.baal_mob_hp_max[6] = 70;
    EXPECT_TRUE(BaalProxy::baalIsDie(baal));
    EXPECT_EQ(BaalProxy::getBaalMaxHp(baal), 70);
}

TEST_F(Events, TheBathHouseOpensAndAsksTheServerOnceWhenItsTimeRunsOut)
{
    auto& bath = proxy<ActiveProxy>();
    // The remaining time has to be set before the countdown begins.
    bath.remaining = 3;
    bath.beginBathCountDown();
    run(3.5f);
    EXPECT_EQ(bath.state, BATH_STATE_CLOSED);
    run(5);
    EXPECT_EQ(bath.state, BATH_STATE_OPEN);
    // Counted well after the end, so that a request repeated with each tick would show.
    EXPECT_EQ(sent<GetBathHouseInfoReq>().size(), 1u);
}

TEST_F(Events, TheBossFeedKeepsTheNewestFifteenDistinctAttacks)
{
    auto& boss = proxy<BossProxy>();
    // Halving gives the numbers 1 to 16, each reported twice in a row. Repeats are dropped, and of
    // the 16 left the oldest falls out, so index 0 holds 2 and index 14 the newest.
    for (int report = 2; report < 34; ++report)
        boss.addLatestAttackInfo("Ada", report / 2, 900);
    EXPECT_EQ(boss.getLatestAttackInfoSize(), 15);
    EXPECT_EQ(boss.getLatestAttackInfoByIdx(0)->attackNum, 2);
    EXPECT_THAT(boss.getLatestAttackInfoByIdx(14)->desc,
                testing::AllOf(testing::HasSubstr("Ada"), testing::HasSubstr("900")));
}

TEST_F(Events, ABaalCountsAsAFightUntilItIsFoughtAndAsARewardUntilThatIsTaken)
{
    auto& baals = proxy<BaalProxy>();
    addRows<qv_res::BaalList>({{.id = 900}});
    BaalBriefInfo baal{.baal_id = 1, .baal_ptt_id = 900, .baal_mob_hp = {5}, .baal_mob_ptt_id = {1}};
    const auto counts = [&] { return std::pair(baals.getCanFightBaalCount(), baals.getCanRewardBaalCount()); };
    // True means the baal was new to the list; the same baal_id later updates the entry and gives
    // false.
    EXPECT_TRUE(baals.addBaalToList(baal));
    EXPECT_EQ(counts(), std::pair(1, 0));

    // No hit points are left and the player took part, so the entry moves from the fights to the
    // rewards.
    baal.baal_mob_hp[0] = 0;
    baal.fight_before = 1;
    EXPECT_FALSE(baals.addBaalToList(baal));
    EXPECT_EQ(counts(), std::pair(0, 1));
    baals.updateBaalRewardStatu(1, 1);
    EXPECT_EQ(counts(), std::pair(0, 0));
}

TEST_F(Events, DailyRewardsRunFromTheTakenThroughTheUnreachedToThoseDue)
{
    constexpr auto kFights = static_cast<std::uint8_t>(DailyActivity::CampaignFights);
    addRows<qv_res::ActivityReward>({{.id = 151, .cond_type1 = kFights, .cond_param1 = 2, .order = 1},
                                     {.id = 152, .cond_type1 = kFights, .cond_param1 = 3, .order = 2},
                                     {.id = 153, .cond_type1 = kFights, .cond_param1 = 1, .order = 3}});
    auto& prizes = proxy<PrizeProxy>();
    const auto listed = [&] {
        std::vector<int> ids;
        for (const auto* row : prizes.m_activityList) {
            // Leaves out the table's other rows, which are listed as well.
            if (row->id > 150)
                ids.push_back(row->id);
        }
        return ids;
    };
    prizes.updataEveryDayPrizeData({.pve_combat_count = 2});
    // With 2 fights, 152 is out of reach, while 153 and 151 are due. Among those due the higher
    // order comes first.
    EXPECT_THAT(listed(), testing::ElementsAre(152, 153, 151));
    prizes.gettedOneEveryDayPrize(151);
    EXPECT_THAT(listed(), testing::ElementsAre(151, 152, 153));
}

TEST_F(Events, ARewardBeyondTheBytesThatTheServerSentIsNamedAndTakenOnlyByAClaim)
{
    auto& prizes = proxy<PrizeProxy>();
    std::vector<std::string> complaints;
    const engine::LogListener listener([&](engine::LogLevel, std::string_view line) {
        // Other log lines may arrive as well; only this complaint is of interest.
        if (line.find("gruop is too big") != std::string_view::npos)
            complaints.emplace_back(line);
    });
    // One byte holds the rewards 1 to 8, so 9 is the first one beyond it.
    prizes.updataEveryDayPrizeData({.reward_group_count = 1});
    prizes.updateGrowthPrizeData({.reward_group_count = 1});
    EXPECT_FALSE(prizes.isEveryDayRewardGeted(9));
    EXPECT_FALSE(prizes.isGrowthRewardGeted(9));
    EXPECT_FALSE(prizes.isEveryDayRewardGeted(8)) << "reward 8 lies in the first byte";
    EXPECT_THAT(complaints, testing::ElementsAre("everyday reward gruop is too big", "growth reward gruop is too big"));

    complaints.clear();
    prizes.gettedOneEveryDayPrize(9);
    prizes.gettedOneGorwthReward(0);
    // The claim of 9 is still reported, since the status is too short at that moment, while the
    // claim of growth reward 0 adds no complaint.
    EXPECT_THAT(complaints, testing::ElementsAre("everyday reward gruop is too big"));
    EXPECT_TRUE(prizes.isEveryDayRewardGeted(9)) << "the claim widened what the status holds";
}

TEST_F(Events, ACollectionAsksForSomeOrAllOfAGroupAndTheGalleryFillsItsRows)
{
    auto& settings = proxy<SettingsProxy>();
    std::vector<qv_res::CardCollection> rows(configTable<qv_res::CardCollection>().begin(),
                                             configTable<qv_res::CardCollection>().end());
    // Row 5 is used below, so the table needs at least six rows.
    ASSERT_GT(rows.size(), 5u);
    for (int index = 0; auto& row : rows) {
        row.group = 3;
        // Gives the first five rows the sorts 5 to 1 and all later ones 0, which keeps them out of
        // the collection.
        row.sort = std::max(5 - index++, 0); // Only the first five are shown, last first.
    }
    addRows<qv_res::CardCollection>(rows);
    // Row 5 is collected but not shown, so only two cards count.
    for (const int index : {0, 1, 5})
        settings.m_collectedTemplates.insert(+rows[index].id);

    // The id holds the group and the number of cards asked for: 30002 wants two of group 3, and
    // 30003 one more than there are. 30000 names no number and stands for the whole group of five.
    EXPECT_TRUE(settings.isCollectCard(30002));
    EXPECT_FALSE(settings.isCollectCard(30003));
    EXPECT_EQ(settings.getCollectCard(30000).total, 5);
    const auto gallery = settings.getCardFilter(std::array{3});
    // Five cards are filled up with null entries to eight, so whoever uses the list must expect
    // nulls at its end.
    ASSERT_EQ(gallery.size(), 8u);
    EXPECT_EQ(gallery[0]->m_pttId, +rows[4].id);
    EXPECT_EQ(gallery[5], nullptr);
}

} // namespace
