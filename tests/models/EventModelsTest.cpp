#include "Active/Model/ActiveProxy.h"
#include "Baal/Model/BaalProxy.h"
#include "Boss/Model/BossProxy.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Rank/Model/RankProxy.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Events = GameTest;

TEST(LoginReward, CountsOnlyTheDaysLoggedInAndNotClaimed)
{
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
    for (const auto& [force, score] : {std::pair{0, 1}, {999, 1}, {12345, 14}, {1'000'000, 1200}}) {
        ActorRankInfo opponent{};
        opponent.max_gs = force;
        EXPECT_EQ(RankProxy::getChanllengeScore(opponent), score);
    }
}

TEST(Baal, OnlyOccupiedSlotsHaveHitPoints)
{
    BaalBriefInfo baal{};
    baal.baal_mob_hp[0] = baal.baal_mob_hp_max[0] = 50;
    baal.baal_mob_ptt_id[6] = 1;
    baal.baal_mob_hp_max[6] = 70;
    EXPECT_TRUE(BaalProxy::baalIsDie(baal));
    EXPECT_EQ(BaalProxy::getBaalMaxHp(baal), 70);
}

TEST_F(Events, TheBathHouseOpensAndAsksTheServerOnceWhenItsTimeRunsOut)
{
    auto& bath = proxy<ActiveProxy>();
    bath.remaining = 3;
    bath.beginBathCountDown();
    run(3.5f);
    EXPECT_EQ(bath.state, BATH_STATE_CLOSED);
    run(5);
    EXPECT_EQ(bath.state, BATH_STATE_OPEN);
    EXPECT_EQ(sent<GetBathHouseInfoReq>().size(), 1u);
}

TEST_F(Events, TheBossFeedKeepsTheNewestFifteenDistinctAttacks)
{
    auto& boss = proxy<BossProxy>();
    for (int report = 2; report < 34; ++report)
        boss.addLatestAttackInfo("Ada", report / 2, 900);
    EXPECT_EQ(boss.getLatestAttackInfoSize(), 15);
    EXPECT_EQ(boss.getLatestAttackInfoByIdx(0)->attackNum, 2);
    EXPECT_THAT(boss.getLatestAttackInfoByIdx(14)->desc,
                testing::AllOf(testing::HasSubstr("Ada"), testing::HasSubstr("900")));
}

} // namespace
