/*
 * A player breaks the boxes of a lottery group one after another, then collects what they hold or
 * loses ground when a break fails. Named arrangements decide beforehand whether a break holds, so
 * no test depends on chance. The number of broken boxes is kept by the game for each group and can
 * be asked for without breaking another.
 */
#include "proto/event.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr int kNoSilver = 49, kInvalid = 1;

/// A player of the world at the box lottery on Wednesday 5 June 2024.
class StandinLottery : public StandinPlayerFixture {
protected:
    StandinLottery()
    {
        // The new zone takes effect for local time only after tzset, and it applies to the whole
        // process.
        setenv("TZ", "UTC", 1);
        tzset();
        game.setTime(std::chrono::sys_days{std::chrono::June / 5 / 2024} + std::chrono::hours(12));
        game.signIn(kPlayer);
        game.arrange("lottery_boxes_hold", kPlayer);
    }

    ReceivedRequest roll(int group) { return ask(BazarRollReq{.group_id = group}); }
    ReceivedRequest collect(int group) { return ask(BazarGetRewardReq{.group_id = group}); }
    std::string broken(int group) { return ask(QueryBazarInfoReq{.group_id = group}).field("pass_round"); }
};

TEST_F(StandinLottery, AFailureTakesAllOfTheSixBoxesAndTheLastOfTheNine)
{
    EXPECT_EQ(roll(1).field("curr_round"), "1");
    EXPECT_EQ(roll(1).field("curr_round"), "2");
    game.arrange("lottery_box_fails", kPlayer);
    const auto lost = roll(1);
    EXPECT_EQ(lost.field("result"), "0");
    EXPECT_EQ(lost.field("roll_result"), "0");
    EXPECT_EQ(lost.field("curr_round"), "0");

    for (int box = 1; box <= 3; ++box)
        roll(2);
    // The three breaks above held, so the earlier arrangement served for one break only and is
    // made again. This failure takes the group from 3 back to 2.
    game.arrange("lottery_box_fails", kPlayer);
    EXPECT_EQ(roll(2).field("curr_round"), "2");
    EXPECT_EQ(broken(2), "2");
    EXPECT_EQ(broken(1), "0");
    EXPECT_EQ(roll(3).field("result"), std::to_string(kInvalid)) << "there are two groups";
}

TEST_F(StandinLottery, ACollectionPaysTheBrokenBoxesOnceAndMakesTheirCards)
{
    for (int box = 1; box <= 6; ++box)
        EXPECT_EQ(roll(1).field("curr_round"), std::to_string(box));
    EXPECT_EQ(roll(1).field("result"), std::to_string(kInvalid)) << "every box is broken";
    // The fifth box holds card 3001.
    const auto paid = collect(1);
    // The reply tells the six boxes that were paid for, while the group itself is already back at
    // 0.
    EXPECT_EQ(paid.field("curr_round"), "6");
    EXPECT_EQ(paid.field("card_count"), "1");
    EXPECT_EQ(paid.field("reward_card[0].card_ptt_id"), "3001");
    EXPECT_NE(paid.field("reward_card[0].card_id"), "0");
    EXPECT_EQ(broken(1), "0");
    EXPECT_EQ(collect(1).field("result"), std::to_string(kInvalid)) << "nothing is left to collect";
}

TEST_F(StandinLottery, ABreakWithoutTheSilverIsRefusedAndBreaksNothing)
{
    game.arrange("penniless", kPlayer);
    EXPECT_EQ(roll(2).field("result"), std::to_string(kNoSilver));
    EXPECT_EQ(broken(2), "0");
}

} // namespace
