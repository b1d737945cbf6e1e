#include "proto/login.h"
#include "proto/reward.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// The reward centre of a newcomer.
class StandinPrize : public StandinPlayerFixture {
protected:
    StandinPrize() { makeNewcomer(game, kPlayer); }
};

// The client reads as many bytes of taken rewards as the count says, and takes a reward past them for an error of the
// server's. The sample's growth rewards go up to 41, in six bytes, the daily ones to 2.
TEST_F(StandinPrize, TheTakenRewardsCoverEveryRewardOfTheTableTakenOrNot)
{
    const auto fresh = ask(GetGrowthRewardListReq{});
    EXPECT_EQ(fresh.field("reward_group_count"), "6");
    for (const char* byte : {"reward_group[0]", "reward_group[1]", "reward_group[5]"})
        EXPECT_EQ(fresh.field(byte), "0") << byte;
    EXPECT_EQ(ask(GetEverydayActivityRewardListReq{}).field("reward_group_count"), "1");

    ASSERT_EQ(ask(GetGrowthRewardReq{.reward_id = 11}).field("result"), "0");
    const auto claimed = ask(GetGrowthRewardListReq{});
    EXPECT_EQ(claimed.field("reward_group_count"), "6") << "not only as far as the last taken";
    EXPECT_EQ(claimed.field("reward_group[0]"), "0");
    EXPECT_EQ(claimed.field("reward_group[1]"), "4") << "reward 11 is bit 2 of the second byte";
    EXPECT_EQ(claimed.field("reward_group[5]"), "0");
}

// The sample's second daily reward asks for three logins of the day. The day's first login begins its count, and a
// reconnection is no login.
TEST_F(StandinPrize, EachLoginOfTheDayCountsTowardsTheRewardForLoggingInSoOften)
{
    const auto logins = [&] { return ask(GetEverydayActivityRewardListReq{}).field("login_count"); };
    ask(ActorLoginReq{});
    EXPECT_EQ(logins(), "1");
    ask(ActorQuickLoginReq{});
    ask(ActorLoginReq{});
    EXPECT_EQ(logins(), "2");
    EXPECT_NE(ask(GetEverydayActivityRewardReq{.reward_id = 2}).field("result"), "0") << "two are not enough";
    ask(ActorLoginReq{});
    EXPECT_EQ(logins(), "3");
    EXPECT_EQ(ask(GetEverydayActivityRewardReq{.reward_id = 2}).field("result"), "0");
}

} // namespace
