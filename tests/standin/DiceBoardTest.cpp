/*
 * Plays the monthly dice board through requests to the game: the day's die, rolls and their
 * prizes, the end of the board and dice bought from the mall. Named arrangements set the dice
 * held, the square or the next throw, and the game's clock is moved by hand, so no test depends on
 * chance or waits for a real day. Order matters within a test, as each request meets the state
 * left by the steps before it.
 */
#include "proto/goods.h"
#include "proto/reward.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

// The first three are results of refused requests; kDiceArticle is the mall_id under which a die
// is bought.
constexpr int kNoMoreDice = 11701, kBoardFinished = 11702, kLimitReached = 118, kDiceArticle = 61;

/// A player of the world on the dice board of June 2024.
class StandinDiceBoard : public StandinPlayerFixture {
protected:
    StandinDiceBoard()
    {
        // The clock is set before the sign-in so that the player's first day falls in June; the
        // 5th also leaves room to step a day ahead within the same month.
        game.setTime(std::chrono::sys_days{std::chrono::June / 5 / 2024} + std::chrono::hours(12));
        game.signIn(kPlayer);
    }

    ReceivedRequest state() { return ask(GetSignInStatReq{}); }
    ReceivedRequest roll() { return ask(PlayDiceReq{}); }
    void later(std::chrono::hours hours) { game.setTime(game.now() + hours); }
};

TEST_F(StandinDiceBoard, ADieComesEachDayAndARollWithoutOneIsRefused)
{
    const auto board = state();
    EXPECT_EQ(board.field("curr_month"), "6");
    EXPECT_EQ(board.field("curr_pos"), "0");
    // The day's die has been given by now, so asking again on the same day leaves the count at 0.
    game.arrange("no_dice", kPlayer);
    EXPECT_EQ(state().field("dice_count"), "0") << "the day's die has come already";
    EXPECT_EQ(roll().field("result"), std::to_string(kNoMoreDice));
    EXPECT_EQ(state().field("curr_pos"), "0");

    later(std::chrono::hours(24));
    EXPECT_EQ(state().field("dice_count"), "1");
    EXPECT_EQ(state().field("dice_count"), "1") << "one die a day, however often asked";
    game.arrange("die_shows_3", kPlayer);
    // The arranged 3 leads from square 0 to square 3 and spends the only die. The prize comes from
    // a square passed on the way, not from the one stopped on.
    const auto rolled = roll();
    EXPECT_EQ(rolled.field("result"), "0");
    EXPECT_EQ(rolled.field("dice_result"), "3");
    EXPECT_EQ(rolled.field("new_pos"), "3");
    EXPECT_EQ(rolled.field("dice_count"), "0");
    // Square 2 gives 500 silver; 1 and 3 nothing.
    EXPECT_EQ(rolled.field("reward_count"), "1");
    EXPECT_EQ(rolled.field("reward[0].goods_union.normal.item_type"), "1");
    EXPECT_EQ(rolled.field("reward[0].goods_union.normal.item_count"), "500");
}

TEST_F(StandinDiceBoard, ARollPastTheLastSquareStopsThereWithItsPrizesAndTheNextMonthBeginsAfresh)
{
    // Emptying the hand first makes the count known: three_dice leaves 3, and the one roll that
    // succeeds leaves 2.
    game.arrange("no_dice", kPlayer);
    game.arrange("three_dice", kPlayer);
    game.arrange("board_nearly_done", kPlayer);
    game.arrange("die_shows_6", kPlayer);
    // From 105 a six passes 106, which gives the month's last silver, 3100, and 107, which gives nothing, and stops on
    // 108, which gives a card of the Old Ferryman.
    const auto rolled = roll();
    EXPECT_EQ(rolled.field("new_pos"), "108");
    EXPECT_EQ(rolled.field("reward_count"), "2");
    EXPECT_EQ(rolled.field("reward[0].goods_union.normal.item_count"), "3100");
    EXPECT_EQ(rolled.field("reward[1].goods_type"), "2");
    EXPECT_EQ(rolled.field("reward[1].goods_union.card.card[0].ptt_id"), "1003");
    EXPECT_EQ(rolled.field("dice_count"), "2");
    EXPECT_EQ(roll().field("result"), std::to_string(kBoardFinished)) << "the board is finished for the month";
    EXPECT_EQ(state().field("dice_count"), "2") << "a refused roll spends no die";

    game.setTime(std::chrono::sys_days{std::chrono::July / 1 / 2024} + std::chrono::hours(1));
    const auto july = state();
    EXPECT_EQ(july.field("curr_month"), "7");
    EXPECT_EQ(july.field("curr_pos"), "0");
    // The 2 dice left from June and the new day's die make 3: a new month resets the square, not
    // the dice.
    EXPECT_EQ(july.field("dice_count"), "3");
}

TEST_F(StandinDiceBoard, DiceAreSoldEachDayUpToTheCountOfTheBuyersVipLevel)
{
    const auto buyDie = [&] { return ask(GoodsBuyReq{.mall_id = kDiceArticle, .count = 1}).field("result"); };
    game.arrange("no_dice", kPlayer);
    EXPECT_EQ(buyDie(), std::to_string(kLimitReached)) << "VIP level 0 may buy none";
    game.arrange("vip", kPlayer);
    EXPECT_EQ(buyDie(), "0");
    EXPECT_EQ(buyDie(), std::to_string(kLimitReached)) << "VIP level 1 may buy one a day";
    EXPECT_EQ(state().field("dice_count"), "1") << "the refused purchase brought no die";
    // Purchases are counted by the day, so the same VIP level may buy one again.
    later(std::chrono::hours(24));
    EXPECT_EQ(buyDie(), "0");
}

} // namespace
