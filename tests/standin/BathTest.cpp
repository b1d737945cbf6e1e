#include "proto/event.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr int kAlreadyBathed = 9573, kClosed = 9574;

/// A player of the world at the bath house on a day of June 2024.
class StandinBath : public StandinFixture {
protected:
    StandinBath() { game.signIn(kAda); }

    std::string batheAt(std::chrono::minutes sinceMidnight)
    {
        game.setTime(std::chrono::sys_days{std::chrono::June / 5 / 2024} + sinceMidnight);
        return firstReply(game, kAda, EnterBathHouseReq{}).field("result");
    }

    static constexpr const char* kAda = "ada";
};

// The bath house shows a noon and an afternoon period, and the player reads "Soak in the hot springs at noon and in
// the afternoon": the second period opens and closes within the afternoon.
TEST_F(StandinBath, TheSecondPeriodIsInTheAfternoon)
{
    using std::chrono::hours, std::chrono::minutes;
    EXPECT_EQ(batheAt(hours(15) + minutes(59)), std::to_string(kClosed));
    EXPECT_EQ(batheAt(hours(16)), "0");
    EXPECT_EQ(batheAt(hours(17) + minutes(59)), std::to_string(kAlreadyBathed));
    EXPECT_EQ(batheAt(hours(18)), std::to_string(kClosed));
}

} // namespace
