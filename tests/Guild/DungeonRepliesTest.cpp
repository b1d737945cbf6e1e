/*
 * Feeds guild dungeon replies in and checks three things: what GuildProxy and RoundProxy keep,
 * which notifications go out, and which requests follow. The tallies from count are references
 * that go on rising, so each is taken before the replies it has to cover and read afterwards.
 * Several replies set off a further request, which the test then answers itself to follow the
 * chain to its end.
 */
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Notifications.h"
#include "engine/text/Label.h"
#include "proto/guild_dungeon.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Notify = GuildNotifications;

constexpr int kKnownCard = 1030, kDungeonMonster = 930101, kSkill = 1;

class DungeonReplies : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }
    static RoundProxy& round() { return proxy<RoundProxy>(); }

    /// Two of the player's cards against two monsters of the dungeon, and a round by each.
    static std::unique_ptr<GuildDungeonCombatAck> combat(int rounds = 4)
    {
        auto ack = std::make_unique<GuildDungeonCombatAck>();
        ack->att_won = 1;
        ack->stage_id = 2;
        ack->combat_id = 21;
        ack->atk_player = {.leader_id = kActorId, .level = 20, .hp_max = 500, .hp_now = 450};
        ack->def_player = {.leader_id = (3ULL << 32) | 930100, .level = 30, .hp_max = 900, .hp_now = 900};
        // Nine slots are announced but only four are filled: 0 and 1 for the player's side, 7 and
        // 8 for the monsters. The empty ones must not become cards, which is why the fight test
        // expects exactly two on each side.
        ack->cards_count = 9;
        for (const int pos : {0, 1, 7, 8}) {
            ack->cards[pos] = {
                .id = 100U + pos, .ptt_id = pos < 7 ? kKnownCard : kDungeonMonster, .hp_max = 90, .hp_now = 80};
        }
        // results_count is both the index of the next free slot and the number filled, so it ends
        // equal to rounds.
        for (int i = 0; i < rounds; ++i)
            ack->skill_results[ack->results_count++] = {.round = 1, .caster_pos = 0, .skill_id = kSkill};
        return ack;
    }
};

TEST_F(DungeonReplies, AStatusOpensTheMapOnlyWhenItsRequestAskedEvenAfterARefusal)
{
    const int& shows = count(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_DUNGEON_LAYER);
    const int& updates = count(ModuleNames::GUILD, Notify::CMD_DATA_UPDATED);
    // Two requests are under way, the first meant to open the map and the second not. Replies use
    // up these flags in order, so a refusal that left its own behind would make the second reply
    // open the map.
    guild().noteReqFlag(GuildDungeonStatusReq::kMsgId, true, true);
    guild().noteReqFlag(GuildDungeonStatusReq::kMsgId, false, true);

    // The refusal takes the first request's flag, so the second reply only redraws.
    reply(GuildDungeonStatusAck{.ret = 1});
    clearDefects();
    GuildDungeonStatusAck status{.remain_count = 2};
    // Stages count from 1 and the array from 0: index 0 is stage 1 and index 11 is stage 12.
    status.stage_status[0] = 0b111;
    status.stage_status[11] = 0b011;
    reply(status);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(guild().dungeonRemainCount, 2);
    EXPECT_EQ(guild().dungeonStageStatus[0], 0b111);
    EXPECT_EQ(guild().dungeonStageStatus[11], 0b011);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("GUILD_DUNGEON"), 2);
}

TEST_F(DungeonReplies, AnOpenedStageGainsItsOpenBitAndNoneIsWrittenWithoutAStage)
{
    const int& updates = count(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_DUNGEON_LAYER);
    guild().dungeonStageStatus.fill(0b110);
    guild().dungeonSelectedStage = 12;
    reply(GuildDungeonOpenAck{.stage_id = 12});
    // Stage 12 is at index 11, where 0b110 gains the lowest bit and becomes 0b111. Its neighbour
    // at index 10 must stay as it was.
    EXPECT_EQ(guild().dungeonStageStatus[11], 0b111);
    EXPECT_EQ(guild().dungeonStageStatus[10], 0b110);

    // After a log-out no stage is chosen: the reply writes nothing before the list.
    guild().clear();
    guild().dungeonStageStatus.fill(0b110);
    // The reply names stage 1, yet index 0 must not gain the bit either: what counts is the
    // selected stage, and there is none after clear.
    reply(GuildDungeonOpenAck{.stage_id = 1});
    for (const std::uint8_t status : guild().dungeonStageStatus)
        EXPECT_EQ(status, 0b110);
    // The update goes out for both replies, even for the one that changed no stage.
    EXPECT_EQ(updates, 2);
}

TEST_F(DungeonReplies, AFightFillsBothSidesAfreshEachTimeAndPlaysIt)
{
    const int& playbacks = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    reply(*combat());
    // A second reply, as after a double tap, replaces the first fight instead of adding to it.
    const auto second = combat(2);
    second->att_won = 0;
    reply(*second);

    EXPECT_EQ(playbacks, 2);
    EXPECT_EQ(guild().dungeonStageId, 2);
    EXPECT_EQ(round().m_fightType, FightType::GuildDungeon);
    EXPECT_FALSE(round().m_isWin);
    // Had the second fight been added to the first, each side would hold four cards and the list
    // six rounds.
    ASSERT_EQ(round().m_selfCards.size(), 2U);
    ASSERT_EQ(round().m_enemyCards.size(), 2U);
    EXPECT_EQ(round().m_roundList.size(), 2U);
    EXPECT_EQ(round().m_enemyCards[0]->m_battlePos, 7);
    EXPECT_EQ(round().m_enemyCards[0]->m_curHp, 80);
    EXPECT_EQ(round().m_attackPlayer.m_hpNow, 450);
    // The reply sets no name for the defender, so this one has to be looked up on the player's
    // side of the connection.
    EXPECT_EQ(round().m_defendPlayer.m_name, "Quarry Master");
    EXPECT_EQ(round().m_waveCount, 1);
}

TEST_F(DungeonReplies, ASettleKeepsTheWholeSilverAndARefusalOrSilenceGoesBackToTheMap)
{
    const int& results = count(ModuleNames::GUILD, Notify::CMD_SHOW_DUNGEON_FIGHT_RESULT_LAYER);
    const int& maps = count(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_DUNGEON_LAYER);
    // Both silver amounts lie above 4,294,967,295, so a 32-bit field anywhere on the way would cut
    // them.
    reply(GuildCombatSettleAck{
        .stage_id = 2, .silver_add = 5'000'000'000, .silver = 7'000'000'000, .mob_hp_max = 10'000, .damage = 1500});
    EXPECT_EQ(results, 1);
    EXPECT_EQ(guild().settleSilverAdd, 5'000'000'000);
    EXPECT_EQ(player().m_silver, 7'000'000'000);
    EXPECT_EQ(guild().settleDamage, 1500U);

    // A refusal shows no result but asks for the dungeon's status, and it is the answer to that
    // request that opens the map.
    reply(GuildCombatSettleAck{.ret = 1});
    clearDefects();
    EXPECT_EQ(sent<GuildDungeonStatusReq>().size(), 1U);
    reply(GuildDungeonStatusAck{});
    EXPECT_EQ(maps, 1);

    // A request that is never answered takes the same way back, so the second status request and
    // the second map are expected while the results stay at one.
    timeOut<GuildCombatSettleReq>();
    EXPECT_EQ(sent<GuildDungeonStatusReq>().size(), 2U);
    reply(GuildDungeonStatusAck{});
    EXPECT_EQ(maps, 2);
    EXPECT_EQ(results, 1);
}

TEST_F(DungeonReplies, AWishAsksForTheStagesWishesAgain)
{
    const int& wishes = count(ModuleNames::GUILD, Notify::CMD_SHOW_WISH_LAYER);
    // The wish's own reply shows nothing yet; it asks again for the same stage, 3, and the layer
    // opens with the answer to that.
    reply(GuildBidAck{.stage_id = 3, .bid_index = 1});
    ASSERT_EQ(sent<GuildBidStatusReq>().size(), 1U);
    EXPECT_EQ(sent<GuildBidStatusReq>()[0].stage_id, 3);

    // The index of -1 has to arrive with its sign, and the counts at index 4 have to stay at index
    // 4.
    GuildBidStatusAck status{.stage_id = 3, .reward_time = 1'800'003'600, .my_index = -1};
    status.spoils_count[4] = 2;
    status.bid_count[4] = 7;
    reply(status);
    EXPECT_EQ(wishes, 1);
    EXPECT_EQ(guild().dungeonStageId, 3);
    EXPECT_EQ(guild().wishMyIndex, -1);
    EXPECT_EQ(guild().wishRewardTime, 1'800'003'600);
    EXPECT_EQ(guild().wishSpoilsCount[4], 2);
    EXPECT_EQ(guild().wishBidCount[4], 7);
}

TEST_F(DungeonReplies, AnEmptyWishQueueSaysSoAndKeepsTheIndices)
{
    const int& queues = count(ModuleNames::GUILD, Notify::CMD_SHOW_WISH_QUEUE_LAYER);
    const int& tips = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    GuildBidRankAck full{.stage_id = 1, .bid_index = 2, .my_pos = 1, .count = 2};
    ombrel_kbr::setText(full.bider[1].actor_name, "Bea");
    reply(full);
    EXPECT_EQ(queues, 1);
    ASSERT_EQ(guild().wishQueue.size(), 2U);
    EXPECT_EQ(ombrel_kbr::textOf(guild().wishQueue[1].actor_name), "Bea");

    // The empty answer brings different indices, 4 and 3, on purpose. The old 2 and 1 must remain
    // although the queue itself is emptied, and a message floats instead of the layer opening a
    // second time.
    reply(GuildBidRankAck{.stage_id = 1, .bid_index = 4, .my_pos = 3, .count = 0});
    EXPECT_EQ(queues, 1);
    EXPECT_EQ(tips, 1);
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_TRUE(guild().wishQueue.empty());
    EXPECT_EQ(guild().wishQueueBidIndex, 2);
    EXPECT_EQ(guild().wishQueueMyPos, 1);
}

} // namespace
