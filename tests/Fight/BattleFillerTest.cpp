/*
 * Checks how fillBattle turns a combat record into the round data that a fight is played from. A
 * test fills a protocol struct, wraps it with CombatRecord::of or inlineOf, and passes it on with
 * a BattleKind, which decides whose name, level, growth and cards are used. The results are read
 * from the shared RoundProxy. Several tests fill it more than once, so a fill has to replace what
 * the last one left there.
 */
#include "Fight/Controller/BattleFiller.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/baal.h"
#include "proto/boss.h"
#include "proto/combat.h"
#include "proto/guild_dungeon.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

constexpr int kKnownCard = 1030, kBossCard = 1062, kSkill = 1;

struct BattleFiller : GameTest {
    /// A card at each of the first `count` positions, and a skill of round 1 by each.
    template <class Fight>
    static void field(Fight& fight, int count)
    {
        // The count must not exceed the cards array, as only the index of the skills wraps round.
        // Where it does wrap, a later position overwrites the skill of an earlier one. The counts
        // in the record are left to the caller.
        for (int pos = 0; pos < count; ++pos) {
            fight.cards[pos] = {.id = pos + 1U, .ptt_id = kKnownCard, .hp_max = 100, .hp_now = 100};
            fight.skill_results[pos % std::size(fight.skill_results)] = {
                .round = 1, .caster_pos = static_cast<std::uint8_t>(pos), .skill_id = kSkill};
        }
    }

    RoundProxy& round = proxy<RoundProxy>();
};

TEST_F(BattleFiller, NamesTheDefenderAsItsKindKnowsIt)
{
    // In the first case the 7 in the upper 32 bits must have no effect: the low half alone,
    // 930100, has to find the role.
    const struct {
        BattleKind kind;
        const char* name;
        int avatar;
    } cases[] = {
        // The dungeon's role is found by the low half of the actor id.
        {BattleKind::guildDungeon({.leader_id = (7ULL << 32) | 930100}), "Quarry Master", 13002},
        {BattleKind::baal(1), "Baal", 13003},
        {[] {
             // nameMonsterDefender changes the kind it is called on, so the kind is built, named
             // and only then returned into the table.
             BattleKind kind = BattleKind::ofPlayer(FightType::TeamFightRecord);
             EXPECT_TRUE(kind.nameMonsterDefender(3));
             return kind;
         }(),
         "Hill Bandit", 13001},
    };
    for (const auto& [kind, name, avatar] : cases) {
        EXPECT_EQ(kind.defender.m_name, name);
        EXPECT_EQ(kind.defender.m_avatar, avatar) << name;
        EXPECT_TRUE(kind.placesCards) << name;
    }
    // An id that is not known is reported by the result, or by placesCards for a baal; neither
    // stops the caller.
    EXPECT_FALSE(BattleKind::ofPlayer(FightType::Story).nameMonsterDefender(999));
    EXPECT_FALSE(BattleKind::baal(999).placesCards);
}

TEST_F(BattleFiller, EachKindsHeroTakesFromTheRecordWhatItsKindTakes)
{
    const int ownLevel = proxy<PlayerProxy>().player().getLv();
    constexpr std::uint64_t kRecordId = 9005;
    constexpr int kRecordLevel = 42;
    // With equal levels the table could not tell which source a level came from.
    ASSERT_NE(ownLevel, kRecordLevel);
    // Two kinds differ from the rest: the guild dungeon takes both id and level from the player,
    // the world boss takes the record's id but the player's level. Health comes from the record
    // and the name from the player in all cases.
    const struct {
        const char* name;
        BattleKind kind;
        std::uint64_t id;
        int level;
    } cases[] = {
        {"arena", BattleKind::ofPlayer(FightType::Arena), kRecordId, kRecordLevel},
        {"robbery", BattleKind::ofPlayer(FightType::Robbery), kRecordId, kRecordLevel},
        {"guild fight", BattleKind::ofPlayer(FightType::GuildFight), kRecordId, kRecordLevel},
        {"story", BattleKind::ofPlayer(FightType::Story), kRecordId, kRecordLevel},
        {"baal", BattleKind::baal(1), kRecordId, kRecordLevel},
        {"guild dungeon", BattleKind::guildDungeon({}), kActorId, ownLevel},
        {"world boss", BattleKind::worldBoss(), kRecordId, ownLevel},
    };
    const auto flow = std::make_unique<CombatFlow>();
    flow->atk_player = {.leader_id = kRecordId, .level = kRecordLevel, .hp_max = 500, .hp_now = 400};
    for (const auto& [name, kind, id, level] : cases) {
        SCOPED_TRACE(name);
        fillBattle(CombatRecord::of(*flow), kind);
        EXPECT_EQ(round.m_attackPlayer.m_actorId, id);
        EXPECT_EQ(round.m_attackPlayer.getLv(), level);
        EXPECT_EQ(round.m_attackPlayer.m_hpNow, 400);
        EXPECT_EQ(round.m_attackPlayer.m_hpMax, 500);
        EXPECT_EQ(round.m_attackPlayer.m_name, proxy<PlayerProxy>().player().m_name);
    }
}

TEST_F(BattleFiller, DungeonCardsOfBothSidesFightAtGrowthZero)
{
    // The player's own card has growth 3 while the record says 2 for position 0, so the two
    // sources can be told apart below.
    giveCard(kKnownCard, 1, 3);
    const auto ack = std::make_unique<GuildDungeonCombatAck>();
    // The count reaches just past the player's side, to take in the first enemy position. The
    // positions between are left unset and must not yield cards.
    ack->cards_count = BattlePos::kCardsPerSide + 1;
    ack->cards[0] = {.id = 1, .ptt_id = kKnownCard, .hp_max = 100, .hp_now = 100};
    ack->cards[BattlePos::kCardsPerSide] = {.id = 900, .ptt_id = kKnownCard, .hp_max = 100, .hp_now = 100};
    ack->cards_grow[0] = 2;
    ack->cards_grow[BattlePos::kCardsPerSide] = 4;

    // Against a player each side keeps its growth: the player's card its own, the other the record's.
    fillBattle(CombatRecord::inlineOf(*ack), BattleKind::ofPlayer(FightType::Arena));
    ASSERT_EQ(round.m_selfCards.size(), 1U);
    ASSERT_EQ(round.m_enemyCards.size(), 1U);
    EXPECT_EQ(round.m_selfCards[0]->m_growth, 3);
    EXPECT_EQ(round.m_enemyCards[0]->m_growth, 4);

    // The same record again: under this kind the 3 and the 4 seen above both have to become 0.
    fillBattle(CombatRecord::inlineOf(*ack), BattleKind::guildDungeon(ack->def_player));
    ASSERT_EQ(round.m_selfCards.size(), 1U);
    ASSERT_EQ(round.m_enemyCards.size(), 1U);
    EXPECT_EQ(round.m_selfCards[0]->m_growth, 0);
    EXPECT_EQ(round.m_enemyCards[0]->m_growth, 0);
}

TEST_F(BattleFiller, AnUnknownOpponentPlacesNoCardYetItsRoundsArePlayed)
{
    const auto ack = std::make_unique<BaalCombatAck>();
    ack->cards_count = 2;
    field(*ack, 2);
    ack->results_count = 2;
    // No baal has the id 999, so the kind places no cards, though the record holds two. The two
    // skill results must still become rounds.
    fillBattle(CombatRecord::inlineOf(*ack), BattleKind::baal(999));
    EXPECT_TRUE(round.m_selfCards.empty());
    EXPECT_TRUE(round.m_enemyCards.empty());
    EXPECT_EQ(round.m_roundList.size(), 2U);
}

TEST_F(BattleFiller, TheWorldBossStandsInTheMiddleAgainstAHeroOfItsOwn)
{
    const auto ack = std::make_unique<GlobalBossAttackAck>();
    ack->atk_player = {.leader_id = kActorId, .level = 30, .hp_max = 500, .hp_now = 400};
    // Counts include position 0, so the middle enemy position is the last one filled, and its
    // skill the last result.
    ack->cards_count = BattlePos::kEnemyMiddle + 1;
    field(*ack, BattlePos::kEnemyMiddle + 1);
    ack->results_count = BattlePos::kEnemyMiddle + 1;
    // A stale name, to prove that the fill overwrites the defender even though this record sets
    // nothing for one.
    round.m_defendPlayer.m_name = "Left from the last fight";
    fillBattle(CombatRecord::inlineOf(*ack), BattleKind::worldBoss());

    const CardVO* boss = round.getCardVoByPos(BattlePos::kEnemyMiddle);
    ASSERT_NE(boss, nullptr);
    // The record names card 1030 at this position as at all others; the kind puts 1062 in its
    // place. Position 7 keeps 1030.
    EXPECT_EQ(boss->m_pttId, kBossCard);
    EXPECT_EQ(round.getCardVoByPos(7)->m_pttId, kKnownCard);
    // The record gives no health or id for the defender, so both values come from the fill.
    EXPECT_EQ(round.m_defendPlayer.m_hpMax, 1'000'000);
    EXPECT_EQ(round.m_defendPlayer.m_actorId, 1U);
    EXPECT_NE(round.m_defendPlayer.m_name, "Left from the last fight");
    EXPECT_EQ(round.m_attackPlayer.m_hpNow, 400);
    EXPECT_EQ(round.m_roundList.back().m_casterPos, BattlePos::kEnemyMiddle);
    // All results carry the same skill id, yet the boss's own gets action 40 and the first card's
    // does not.
    EXPECT_EQ(round.m_roundList.back().m_skillActionId, 40);
    EXPECT_NE(round.m_roundList.front().m_skillActionId, 40);
    EXPECT_EQ(round.m_waveCount, 1);
    EXPECT_EQ(round.m_fightType, FightType::WorldBoss);
}

TEST_F(BattleFiller, CountsBeyondTheRecordsArraysAreBounded)
{
    const auto flow = std::make_unique<CombatFlow>();
    field(*flow, std::size(flow->cards));
    // Assigning a whole new result also resets the caster to position 0, so all of them are by one
    // card.
    for (auto& result : flow->skill_results)
        result = {.round = 1, .skill_id = kSkill};
    // 255 and 32767 are the largest values of the two count fields and are cut to the 14 cards and
    // 300 results that the record can hold. A count of -1 gives no rounds, and counts within the
    // range are kept.
    const struct {
        int cards, results;
        std::size_t placed, rounds;
    } cases[] = {
        {255, 32767, 14, 300},
        {14, -1, 14, 0},
        {3, 0, 3, 0},
    };
    for (const auto& [cards, results, placed, rounds] : cases) {
        flow->cards_count = static_cast<std::uint8_t>(cards);
        flow->results_count = static_cast<std::int16_t>(results);
        fillBattle(CombatRecord::of(*flow), BattleKind::ofPlayer(FightType::Arena));
        EXPECT_EQ(round.m_selfCards.size() + round.m_enemyCards.size(), placed) << cards;
        EXPECT_EQ(round.m_roundList.size(), rounds) << results;
    }

    const auto baal = std::make_unique<BaalCombatAck>();
    field(*baal, 7);
    // The count is signed here: a negative one must mean no cards, not turn into a huge unsigned
    // number.
    baal->cards_count = -5;
    fillBattle(CombatRecord::inlineOf(*baal), BattleKind::baal(1));
    EXPECT_TRUE(round.m_selfCards.empty());
}

} // namespace
