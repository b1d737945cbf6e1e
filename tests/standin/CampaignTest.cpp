#include "proto/Codes.h"
#include "proto/dungeon.h"
#include "proto/formation.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr int kFloodedStair = 1010101, kFloodedStairsCombat = 10101011, kFloodedStairsDrama = 10101;

/// A veteran half-way through the story, with the first five elite levels won on an earlier day.
class StandinCampaign : public StandinFixture {
protected:
    StandinCampaign()
    {
        game.setTime(std::chrono::sys_days{std::chrono::March / 3 / 2025} + std::chrono::hours(20));
        game.arrange("veteran", kAda);
        game.arrange("campaigner", kAda);
        game.signIn(kAda);
    }

    /// The elite counts as the map asks for them.
    GetEliteDungeonFightCountAck eliteCounts()
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<GetEliteDungeonFightCountReq>();
        const auto replies = game.answer(kAda, *packet);
        if (replies.empty()) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        const PacketPtr reply = decodePacket(replies.front().packet);
        const auto* counts = reply->as<GetEliteDungeonFightCountAck>();
        if (!counts) {
            ADD_FAILURE() << "another reply";
            return {};
        }
        return *counts;
    }

    /// Wins the one-wave first elite level again and takes its free chest.
    void winFloodedStair()
    {
        const auto strength = firstReply(game, kAda, GetActorGSReq{});
        DungeonCombatReq fight{.dungeon_id = kFloodedStairsDrama,
                               .stage_id = kFloodedStair,
                               .combat_id = kFloodedStairsCombat,
                               .team_cards_count = 1};
        fight.team_cards[0] = std::stoull(strength.field("team_card_gs[0].card_rid"));
        ASSERT_EQ(firstReply(game, kAda, fight).field("att_won"), "1");
        ASSERT_EQ(firstReply(game, kAda,
                             DungeonRewardReq{.dungeon_id = kFloodedStairsDrama,
                                              .stage_id = kFloodedStair,
                                              .dungeon_lottery_type = DUNGEON_LOTTERY_FREE})
                      .field("result"),
                  "0");
    }

    static constexpr const char* kAda = "ada";
};

TEST_F(StandinCampaign, EliteCountsAreTheDaysAndStartAgainAtMidnightWhileTheProgressStays)
{
    const auto before = eliteCounts();
    EXPECT_EQ(+before.progress, 5);
    EXPECT_EQ(+before.total_conquer_count, 0) << "the wins of an earlier day";
    EXPECT_EQ(+before.conquer_count[0], 0);

    winFloodedStair();
    const auto fought = eliteCounts();
    EXPECT_EQ(+fought.total_conquer_count, 1);
    EXPECT_EQ(+fought.conquer_count[0], 1);
    EXPECT_EQ(+fought.conquer_count[1], 0);

    game.setTime(std::chrono::sys_days{std::chrono::March / 4 / 2025} + std::chrono::minutes(1));
    const auto nextDay = eliteCounts();
    EXPECT_EQ(+nextDay.progress, 5);
    EXPECT_EQ(+nextDay.total_conquer_count, 0);
    EXPECT_EQ(+nextDay.conquer_count[0], 0);

    winFloodedStair();
    EXPECT_EQ(+eliteCounts().total_conquer_count, 1) << "a win after midnight counts on the new day only";
}

} // namespace
