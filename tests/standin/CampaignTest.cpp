#include "proto/Codes.h"
#include "proto/dungeon.h"
#include "proto/formation.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

#include <set>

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

    /// Wins the one-wave first elite level again and opens a chest of its.
    ReceivedRequest winFloodedStair(int chest)
    {
        const auto strength = firstReply(game, kAda, GetActorGSReq{});
        DungeonCombatReq fight{.dungeon_id = kFloodedStairsDrama,
                               .stage_id = kFloodedStair,
                               .combat_id = kFloodedStairsCombat,
                               .team_cards_count = 1};
        fight.team_cards[0] = std::stoull(strength.field("team_card_gs[0].card_rid"));
        EXPECT_EQ(firstReply(game, kAda, fight).field("att_won"), "1");
        return firstReply(game, kAda,
                          DungeonRewardReq{.dungeon_id = kFloodedStairsDrama,
                                           .stage_id = kFloodedStair,
                                           .dungeon_lottery_type = static_cast<std::uint8_t>(chest)});
    }

    /// Wins the one-wave first elite level again and takes its free chest.
    void winFloodedStair() { ASSERT_EQ(winFloodedStair(DUNGEON_LOTTERY_FREE).field("result"), "0"); }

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

// A piece's window names the furthest story level reached whose drop list holds it. The campaigner has won the story
// up to 10404, whose lists hold the weapons, coats, shoes and charms of the first three grades, but not the fourth,
// which 10405 and 10410 bring.
TEST_F(StandinCampaign, AnEliteChestHoldsEquipmentThatTheStoryWonSoFarDrops)
{
    const std::set<std::string> droppedSoFar{"1301", "2301", "3301", "4301", "1401", "2401",
                                             "3401", "4401", "1501", "2501", "3501", "4501"};
    int opened = 0;
    for (int day = 4; day < 14; ++day) {
        game.setTime(std::chrono::sys_days{std::chrono::March / day / 2025} + std::chrono::hours(12));
        const auto chest = winFloodedStair(DUNGEON_LOTTERY_LARGE);
        if (chest.field("result") != "0")
            break;
        ++opened;
        ASSERT_EQ(chest.field("equip_count"), "1");
        EXPECT_TRUE(droppedSoFar.contains(chest.field("equipments[0].ptt_id"))) << chest.field("equipments[0].ptt_id");
    }
    EXPECT_GE(opened, 5);
}

} // namespace
