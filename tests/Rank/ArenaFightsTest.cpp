/*
 * Feeds answers to arena challenges, revenges and friend duels into the game and checks what they
 * leave in RankProxy, RoundProxy and the player's own figures. The fixture builds one small fight,
 * which the tests put into a challenge, a revenge or a duel answer. A challenge answer here names
 * no opponent, so the tests set the opponent in RankProxy before replying; revenge and duel bring
 * theirs along. Tests that play a fight clear the recorded defects afterwards, as one card in it
 * is in no table.
 */
#include "Character/Model/CharacterProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "engine/base/Clock.h"
#include "proto/arena.h"
#include "proto/friend.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

constexpr int kKnownCard = 1030, kUnknownCard = 99999, kSkill = 1;
constexpr std::uint64_t kOpponent = 9001;

class ArenaFights : public GameTest {
protected:
    static RankProxy& model() { return proxy<RankProxy>(); }
    static RoundProxy& round() { return proxy<RoundProxy>(); }
    static std::uint32_t now() { return static_cast<std::uint32_t>(engine::Clock::instance().now()); }

    /// The player's card at 0, one that the player no longer holds at 1, and two of the opponent's, one of which no
    /// table knows; a round each, with an unused one between.
    static void field(CombatFlow& flow)
    {
        flow.atk_player = {.leader_id = kActorId, .level = 20, .hp_max = 500, .hp_now = 500};
        flow.def_player = {.leader_id = kOpponent, .level = 25, .hp_max = 600, .hp_now = 600};
        // The count spans positions 0 to 8, so the slots from 2 to 6 are inside it but stay empty.
        flow.cards_count = 9;
        for (const int pos : {0, 1, 7, 8}) {
            flow.cards[pos] = {
                .id = 100U + pos, .ptt_id = pos == 8 ? kUnknownCard : kKnownCard, .hp_max = 90, .hp_now = 90};
            // The count goes up twice for each card: entries 0, 2, 4 and 6 are filled, 1, 3, 5 and
            // 7 are not, and it ends at 8. The tests expect four rounds from this, so the blank
            // entries must be skipped.
            flow.skill_results[flow.results_count++] = {
                .round = 1, .caster_pos = static_cast<std::uint8_t>(pos), .skill_id = kSkill};
            flow.results_count++;
        }
        flow.cards_grow[1] = 3;
        flow.cards_grow[7] = 4;
    }

    void facing(std::uint64_t id, int index)
    {
        // The index is the opponent's slot in the list that fillList makes: 9001 goes with 0 and
        // 9002 with 1.
        model().currentOpponent = {.actor_id = id, .avatar = 11003, .level = 25};
        model().challengeTargetId = id;
        model().challengeTargetIndex = index;
    }

    std::unique_ptr<ArenaOpponentChallengeAck> challenge(bool won, bool withFight = true)
    {
        auto ack = std::make_unique<ArenaOpponentChallengeAck>();
        ack->challenge_won = won;
        ack->arena_combat_ts = 300;
        ack->arena_combat_remain_count = 6;
        ack->pkvalue = 40;
        ack->self_cultivation = 1234;
        // The Spirit Pearls come both as a gain and as a new total, and the total is what the
        // player must end up with: 55. The Fury below comes as a gain alone, so it has to be added
        // to what is held.
        ack->add_spirit_perl = 5;
        ack->spirit_perl = 55;
        ack->add_ferocious_mien = 2;
        ack->goods = {.goods_type = REWARD_NORMAL};
        ack->goods.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = MONEY_SILVER, .item_count = 70};
        if (withFight) {
            ack->combat_flow_count = 1;
            field(ack->combat_flow[0]);
        }
        return ack;
    }

    void fillList()
    {
        model().opponentList.clear();
        for (std::uint64_t id = kOpponent; id < kOpponent + 5; ++id)
            model().opponentList.push_back({.actor_id = id});
    }
};

TEST_F(ArenaFights, AChallengeWithRoundsIsPlayedOnceTakesTheOpponentOffAndCreditsTheGoods)
{
    // A lost challenge must leave the same traces as a won one, the win flag apart.
    for (const bool won : {true, false}) {
        fillList();
        facing(kOpponent + 1, 1);
        player().m_silver = 1000;
        auto& held = proxy<CharacterProxy>().m_elementKalpaInfo;
        held.ferocious_mien = 500;
        // Taken anew in each pass, and each pass expects exactly one fight from this point on.
        const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
        reply(*challenge(won));
        defects.clear();
        EXPECT_EQ(held.ferocious_mien, 502) << "the Fury that the result shows";
        EXPECT_EQ(played, 1);
        // One of the five listed opponents, the one challenged, is gone.
        EXPECT_EQ(model().opponentList.size(), 4U);
        EXPECT_EQ(round().m_isWin, won);
        EXPECT_EQ(round().m_fightType, FightType::Arena);
        // The answer gives the cooldown as seconds left, which the model keeps as the moment it
        // ends.
        EXPECT_EQ(model().challengeCdEndTime, now() + 300);
        EXPECT_EQ(model().remainChallengeCount, 6);
        EXPECT_EQ(player().m_pkValue, 40);
        EXPECT_EQ(player().m_spiritPearl, 55);
        EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kSpiritPearl), 55);
        EXPECT_EQ(player().m_silver, 1070);
        EXPECT_EQ(model().lastCultivation, 1234);
        // This avatar comes from the opponent set by facing, not from the answer.
        EXPECT_EQ(round().m_defendPlayer.m_avatar, 11003);
        EXPECT_EQ(round().m_roundList.size(), 4U);
    }
}

TEST_F(ArenaFights, ThePkPointsThatAChallengeSpendsFromFullComeBackAWholeIntervalAfterIt)
{
    setLevel(1);
    const int interval = configRow<qv_res::Character>(1)->sp_recover;
    // The ten minutes that pass below must be shorter than one interval. With an interval of 1800
    // s, counting from the earlier look would promise the first point in 1200 s instead of the
    // full 1800.
    ASSERT_GT(interval, 600);
    player().m_pkValueMax = 20;
    player().m_pkValue = 20;
    auto& players = proxy<PlayerProxy>();
    players.recoverPoints(); // the points were looked at while full, ten minutes before the fight
    engine::Clock::instance().advance(600);
    fillList();
    facing(kOpponent, 0);
    auto ack = challenge(true);
    ack->pkvalue = 18;
    reply(*ack);
    defects.clear();
    EXPECT_EQ(player().m_pkValue, 18);
    EXPECT_EQ(players.getPKValueOneTime(), interval);
    // Two points are missing, 18 of 20, so the bar is full after two whole intervals.
    EXPECT_EQ(players.getPKValueFullTime(), 2 * interval);
}

TEST_F(ArenaFights, AChallengeWithoutRoundsKeepsTheListAndCreditsNothing)
{
    fillList();
    facing(kOpponent, 0);
    player().m_silver = 1000;
    const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    reply(*challenge(true, false));
    EXPECT_EQ(played, 0);
    EXPECT_EQ(model().opponentList.size(), 5U);
    EXPECT_EQ(player().m_silver, 1000);
    // The cooldown and the remaining count are taken over even when there is no fight to play.
    EXPECT_EQ(model().challengeCdEndTime, now() + 300);
    EXPECT_EQ(model().remainChallengeCount, 6);

    auto refused = challenge(true);
    // This answer does carry a fight, yet a result other than zero keeps it from being played.
    refused->result = 12;
    reply(*refused);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(model().opponentList.size(), 5U);
}

TEST_F(ArenaFights, ACardThatThePlayerNoLongerHoldsTakesTheRecordsGrowth)
{
    giveCard(kKnownCard, 1, 2); // id 1: not among the fight's
    facing(kOpponent, 0);
    reply(*challenge(true));
    defects.clear();
    // Both of the player's cards are built, though he holds neither of them. On the other side the
    // card at position 8 is in no table and is dropped, which leaves one.
    ASSERT_EQ(round().m_selfCards.size(), 2U);
    EXPECT_EQ(round().m_selfCards[1]->m_growth, 3);
    ASSERT_EQ(round().m_enemyCards.size(), 1U);
    EXPECT_EQ(round().m_enemyCards[0]->m_growth, 4);
}

TEST_F(ArenaFights, ARevengeAddsItsScoreChangeAndADuelLeavesTheArenaAlone)
{
    model().score = 100;
    auto revenge = std::make_unique<ArenaRevengeAck>();
    // The change is signed and is added to the score: 100 - 20 = 80.
    revenge->change_score = -20;
    revenge->arena_combat_ts = 120;
    revenge->arena_combat_remain_count = 3;
    revenge->oppo_info = {.actor_id = kOpponent, .avatar = 11004};
    revenge->combat_flow_count = 1;
    field(revenge->combat_flow[0]);
    reply(*revenge);
    defects.clear();
    EXPECT_EQ(model().score, 80);
    EXPECT_EQ(model().currentOpponent.avatar, 11004);
    EXPECT_EQ(round().m_fightType, FightType::ArenaRevenge);
    EXPECT_EQ(model().remainChallengeCount, 3);

    // The revenge has just set a cooldown and a count of 3. A duel must change neither, though it
    // plays a fight through the same RoundProxy.
    const std::uint32_t cooldown = model().challengeCdEndTime;
    auto duel = std::make_unique<FriendDuelAck>();
    duel->challenge_won = 1;
    duel->land_pearl = 17;
    duel->oppo_info = {.actor_id = 9100, .avatar = 11005};
    duel->combat_flow_count = 1;
    field(duel->combat_flow[0]);
    reply(*duel);
    defects.clear();
    EXPECT_EQ(round().m_fightType, FightType::FriendDuel);
    EXPECT_EQ(round().m_defendPlayer.m_avatar, 11005);
    EXPECT_EQ(player().m_landPearl, 17);
    EXPECT_EQ(model().challengeCdEndTime, cooldown);
    EXPECT_EQ(model().remainChallengeCount, 3);
}

TEST_F(ArenaFights, AReplayPlaysTheLastFightOfItsKindAndLeavesTheCooldown)
{
    facing(kOpponent, 0);
    reply(*challenge(true));
    defects.clear();
    // Counting starts after the first fight, so only replays are seen.
    const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    // Time moves on, so a cooldown wrongly started again by the replay would end later than the
    // stored one.
    run(10);
    const std::uint32_t cooldown = model().challengeCdEndTime;
    // Turned to false here, so that a true value afterwards can only have come from the replay.
    round().m_isWin = false;
    mvc::send(ModuleNames::RANK, RankNotifications::PLAYBACK_PVP_FIGHT);
    defects.clear();
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(round().m_isWin);
    EXPECT_EQ(round().m_roundList.size(), 4U);
    EXPECT_EQ(model().challengeCdEndTime, cooldown);

    // With a robbery as the last fight there is no arena fight to repeat, and the count stays at
    // 1.
    round().m_fightType = FightType::Robbery;
    mvc::send(ModuleNames::RANK, RankNotifications::PLAYBACK_PVP_FIGHT);
    EXPECT_EQ(played, 1);
}

} // namespace
