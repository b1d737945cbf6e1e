/*
 * Hands hand-built server replies for the world boss to the client and checks what ends up in the
 * boss, ranking, round and player models. The fixture's helpers build replies that count as
 * accepted because their result field stays zero; a test then changes the one field it is about.
 * Data runs from a reply into a proxy, and from there the tests read fields, derived countdowns,
 * notification counters and requests sent back. Several tests send replies in sequence, so the
 * state left by an earlier reply is part of what the next one is checked against.
 */
#include "Active/ActiveNotifications.h"
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Model/HintProxy.h"
#include "proto/boss.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

#include <limits>

using namespace qv_proto;
using ombrel_kbr::setText;

namespace {

using Notify = BossNotifications;
constexpr int kKnownCard = 1030;

class BossReplies : public GameTest {
protected:
    static BossProxy& boss() { return proxy<BossProxy>(); }
    static BossRankProxy& rank() { return proxy<BossRankProxy>(); }
    static RoundProxy& round() { return proxy<RoundProxy>(); }

    // Builds an accepted status with 300 seconds left (1400 - 1100) and the boss at half its hit
    // points. Some fields differ on purpose from what is stored: the attack count 0x10003 is kept
    // as 3, its low 16 bits, the element 3 as 2, and the reward index 4 as 5.
    static GlobalBossStatusAck status(int damage, std::uint32_t totalHp, int nextAttack = 0)
    {
        return {.is_open = 1,
                .start_time = 1000,
                .cur_time = 1100,
                .end_time = 1400,
                .next_attack = nextAttack,
                .boss_id = 1,
                .boss_gs = 900,
                .boss_total_hp = totalHp,
                .boss_curr_hp = totalHp / 2,
                .atk_count = 0x10003,
                .damage = damage,
                .boss_element = 3,
                .reward_group = 2,
                .rank_one_reward_idx = 4};
    }

    // An avatar of 0 marks the entry as empty, which the ranking slice leaves out; the default of
    // 1 makes an entry that is kept.
    static GlobalBossRankItem entry(std::uint64_t actor, int damage, int avatar = 1)
    {
        GlobalBossRankItem item{.actor_id = actor, .avatar = static_cast<std::uint16_t>(avatar), .level = 10};
        item.damage = damage;
        setText(item.name, fmt::format("world-{}", actor));
        return item;
    }

    /// `size` entries from the 1-based place `start`; the player's at `own` of the page, or -1.
    static std::unique_ptr<GlobalBossPageRankAck> page(int start, int size, int own, std::uint32_t total)
    {
        auto ack = std::make_unique<GlobalBossPageRankAck>();
        ack->start_pos = static_cast<std::uint8_t>(start);
        ack->total_count = total;
        ack->item_idx = own;
        // Actor ids follow the place, so the first entry of a page starting at 11 is 10011 and a
        // test can tell which page an entry came from. Damage falls as the place grows, as in a
        // real ranking.
        for (int i = 0; i < size; ++i)
            ack->items[ack->item_num++] = entry(10000 + start + i, 1000 - start - i);
        return ack;
    }

    // With `rounds` at 0 the reply is still accepted but holds no fight to play. The hit points
    // lie above the largest signed 32-bit number and the gold above 32 bits, so a narrower type on
    // the way would change them.
    static std::unique_ptr<GlobalBossAttackAck> attack(int rounds)
    {
        auto ack = std::make_unique<GlobalBossAttackAck>();
        ack->total_hp = 3'000'000'000U;
        ack->current_hp = 2'900'000'000U;
        ack->boss_id = 1;
        ack->damage = 4321;
        ack->atk_player = {.leader_id = kActorId, .level = 30, .hp_max = 500, .hp_now = 500};
        ack->cards_count = 11;
        ack->cards[0] = {.id = 1, .ptt_id = kKnownCard, .hp_max = 90, .hp_now = 90};
        // Slot 10 is the boss's place among the cards, and cards_count of 11 is what makes the
        // reply reach that far.
        ack->cards[10] = {.id = 900, .ptt_id = kKnownCard, .hp_max = 9000, .hp_now = 9000};
        for (int i = 0; i < rounds; ++i)
            ack->skill_results[ack->results_count++] = {.round = 1, .skill_id = 1};
        ack->gold = 5'000'000'000LL;
        return ack;
    }
};

TEST_F(BossReplies, AStatusStoresTheWindowTheFiguresAndTheCooldownWithItsMargin)
{
    // The counters are references, so they go on following notifications that are sent after this
    // line.
    const int& hub = count(ModuleNames::ACTIVE, ActiveNotifications::BOSS_STATUS_DATA);
    const int& resets = count(ModuleNames::BOSS, Notify::BOSS_RESET_CD);
    struct Case {
        int nextAttack;
        int cooldown;
    };
    // A positive wait gets two seconds added, so 30 becomes 32 and 1 becomes 3. Zero or less means
    // no wait and gets no margin, otherwise a player who is free to attack would be held back.
    for (const Case& c : {Case{30, 32}, Case{1, 3}, Case{0, 0}, Case{-5, 0}}) {
        reply(status(500, 2000, c.nextAttack));
        EXPECT_EQ(boss().m_attackCd, c.cooldown) << c.nextAttack;
    }
    // 500 damage of 2000 hit points is 25 percent. The hint below stands at 1 after four statuses,
    // so it is set rather than added to, while both notifications went out once per status.
    EXPECT_FLOAT_EQ(boss().m_myDamageRate, 25.0F);
    EXPECT_EQ(boss().m_attackCount, 3);
    EXPECT_EQ(boss().m_bossElement, 2);
    EXPECT_EQ(boss().m_rankOneRewardId, 5);
    EXPECT_EQ(boss().m_rewardGroup, 2);
    EXPECT_EQ(boss().m_currentHp, 1000U);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("activeBossNew"), 1);
    EXPECT_EQ(hub, 4);
    EXPECT_EQ(resets, 4);

    // A fallen boss clears the hint, though the window is open.
    GlobalBossStatusAck fallen = status(500, 2000);
    fallen.boss_curr_hp = 0;
    reply(fallen);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("activeBossNew"), 0);

    // A refusal keeps what was known.
    reply(GlobalBossStatusAck{.result = 1});
    // The refusal carries a boss_gs of zero, so 900 shows that nothing from it was stored.
    EXPECT_EQ(boss().m_bossGs, 900);
}

TEST_F(BossReplies, ABossWithoutHitPointsGivesADamageRateOfZero)
{
    // Without total hit points the rate has no divisor, and a plain float division would give
    // infinity, or not-a-number for 0 by 0.
    reply(status(500, 0));
    EXPECT_EQ(boss().m_myDamageRate, 0.0F);
    EXPECT_EQ(bossDamageRate(0, 0), 0.0F);
    // 3 / 4,000,000,000 * 100 is 7.5e-8. The total does not fit a signed int, where it would turn
    // negative.
    EXPECT_FLOAT_EQ(bossDamageRate(3, 4'000'000'000U), 7.5e-8F);
}

TEST_F(BossReplies, TheEndAndTheCooldownCountDownFromWhenEachStatusCame)
{
    reply(status(0, 2000, 30));
    EXPECT_EQ(boss().secondsToEnd(), 300);
    EXPECT_EQ(boss().cooldownLeft(), 32);
    // Both countdowns lose the 20 seconds passed: 300 to 280 and 32 to 12. After 40 more the wait
    // would be -28 and is held at 0.
    run(20);
    EXPECT_EQ(boss().secondsToEnd(), 280);
    EXPECT_EQ(boss().cooldownLeft(), 12);
    run(40);
    EXPECT_EQ(boss().cooldownLeft(), 0);

    // A new status, as after a battle, starts both anew.
    GlobalBossStatusAck later = status(0, 2000, 10);
    // The end is measured from the server's time in the newest status, 1400 - 1200, not from the
    // first one.
    later.cur_time = 1200;
    reply(later);
    EXPECT_EQ(boss().secondsToEnd(), 200);
    EXPECT_EQ(boss().cooldownLeft(), 12);
}

TEST_F(BossReplies, TimesAtTheEndsOfTheirRangeGiveACountDownWithinIt)
{
    struct Case {
        int now, end, left;
    };
    // The differences do not fit an int: from the lowest value to 0 is 2,147,483,648, one more
    // than the maximum. Plain int subtraction would overflow, so the result is held at the
    // maximum, and an end before now gives 0.
    for (const Case c :
         {Case{std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max()},
          Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
          Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}}) {
        GlobalBossStatusAck odd = status(0, 2000);
        odd.cur_time = c.now;
        odd.end_time = c.end;
        reply(odd);
        EXPECT_EQ(boss().secondsToEnd(), c.left) << c.now << " to " << c.end;
    }
}

TEST_F(BossReplies, AResetEndsTheCooldownAndStoresSixtyFourBitGold)
{
    const int& gold = count(ModuleNames::BOSS, Notify::ON_GOLD_CHANGED);
    reply(status(0, 2000, 30));
    reply(GlobalBossResetCDAck{.gold_cost = 20, .gold = 6'000'000'000LL});
    EXPECT_EQ(boss().cooldownLeft(), 0);
    EXPECT_EQ(player().m_gold, 6'000'000'000LL);
    EXPECT_EQ(gold, 1);

    // The cooldown is started again so that the refused reset has something to leave alone; its
    // gold of 1 must not replace the earlier amount.
    reply(status(0, 2000, 30));
    reply(GlobalBossResetCDAck{.result = 10, .gold = 1});
    EXPECT_EQ(boss().cooldownLeft(), 32);
    EXPECT_EQ(player().m_gold, 6'000'000'000LL);
}

TEST_F(BossReplies, TheFeedAddsEachAttackOnceKeepsTheNewestFifteenAndMapsTheUnrankedPlace)
{
    GlobalBossLatestAttackAck feed{
        .attack_damage = 70, .attack_num = 1, .attack_actor_num = 2, .boss_current_hp = 900, .self_rank_idx = 0xFFFF};
    setText(feed.attacker, "world-02");
    reply(feed);
    // The same attack number comes twice, as when the feed is asked again before anyone attacks,
    // and must not make a second line.
    reply(feed);
    EXPECT_EQ(boss().getLatestAttackInfoSize(), 1);
    // The place travels as an unsigned 16-bit number, so 0xFFFF stands for "unranked" and becomes
    // -1.
    EXPECT_EQ(boss().m_myRankIndex, -1);
    const std::string line = boss().getLatestAttackInfoByIdx(0)->desc;
    EXPECT_NE(line.find("world-02"), std::string::npos) << line;
    EXPECT_NE(line.find("70"), std::string::npos) << line;

    for (int num = 2; num <= 17; ++num) {
        feed.attack_num = static_cast<std::uint16_t>(num);
        reply(feed);
    }
    // Numbers 1 to 17 have come; the two oldest fall out, which leaves 3 at index 0 and 17 at
    // index 14. An index outside the list gives null.
    EXPECT_EQ(boss().getLatestAttackInfoSize(), 15);
    EXPECT_EQ(boss().getLatestAttackInfoByIdx(0)->attackNum, 3);
    EXPECT_EQ(boss().getLatestAttackInfoByIdx(14)->attackNum, 17);
    EXPECT_EQ(boss().getLatestAttackInfoByIdx(15), nullptr);
    EXPECT_EQ(boss().getLatestAttackInfoByIdx(-1), nullptr);

    // No attack to report still brings the figures.
    reply(
        GlobalBossLatestAttackAck{.attack_num = 0, .attack_actor_num = 5, .boss_current_hp = 300, .self_rank_idx = 4});
    EXPECT_EQ(boss().getLatestAttackInfoSize(), 15);
    EXPECT_EQ(boss().m_attackerCount, 5);
    EXPECT_EQ(boss().m_currentHp, 300U);
    EXPECT_EQ(boss().m_myRankIndex, 4);
}

TEST_F(BossReplies, ClearingForgetsThePlaceAndFiguresButKeepsTheTimesAndChoices)
{
    reply(status(500, 2000, 30));
    reply(GlobalBossLatestAttackAck{.attack_num = 1, .self_rank_idx = 3});
    // These two are set by hand, as choices of the player that clearing must leave as they are.
    boss().m_buffCount = 2;
    boss().m_autoFight = true;
    boss().clear();
    EXPECT_EQ(boss().m_myRankIndex, -1);
    EXPECT_EQ(boss().m_myDamage, 0);
    EXPECT_EQ(boss().m_totalHp, 0U);
    EXPECT_EQ(boss().getLatestAttackInfoSize(), 0);
    EXPECT_EQ(boss().m_attackCd, 32);
    EXPECT_EQ(boss().m_endTime, 1400);
    EXPECT_EQ(boss().m_buffCount, 2);
    EXPECT_TRUE(boss().m_autoFight);
}

TEST_F(BossReplies, RankingPagesAppendInOrderAndOnlyAKeptPageMovesTheOwnMark)
{
    // The list must grow without gaps: after places 1 to 10 the next page accepted starts at 11.
    // With 25 entries in total there is more to ask for until the list holds 25.
    reply(*page(1, 10, 3, 25));
    EXPECT_EQ(rank().m_pageRankList.size(), 10U);
    EXPECT_EQ(rank().m_pageOwnEntryIndex, 3);
    EXPECT_TRUE(rank().m_hasMore);

    // A page from elsewhere is dropped and leaves the mark; a kept one without the player keeps it too.
    reply(*page(21, 5, 2, 25));
    EXPECT_EQ(rank().m_pageRankList.size(), 10U);
    EXPECT_EQ(rank().m_pageOwnEntryIndex, 3);
    reply(*page(11, 10, -1, 25));
    EXPECT_EQ(rank().m_pageRankList.size(), 20U);
    EXPECT_EQ(rank().m_pageOwnEntryIndex, 3);
    EXPECT_EQ(rank().m_pageRankList[10].actor_id, 10011U);
    reply(*page(21, 5, -1, 25));
    EXPECT_FALSE(rank().m_hasMore);
    reply(*page(26, 0, -1, 25));
    EXPECT_FALSE(rank().m_hasMore);

    // The slice around the player has its own mark, which the pages do not touch.
    GlobalBossSelfRankAck slice{.rank_idx = 12, .item_idx = 2};
    for (int i = 0; i < 4; ++i)
        slice.items[slice.item_num++] = entry(20000 + i, 500 - i);
    reply(slice);
    EXPECT_EQ(rank().m_myOwnEntryIndex, 2);
    EXPECT_EQ(rank().m_pageOwnEntryIndex, 3);

    // Clearing also forgets the mark, which was 3. The page from 11 is refused because an empty
    // list takes only the page from 1, and its own mark of 1 is dropped with it.
    rank().clear();
    reply(*page(11, 10, 1, 25));
    EXPECT_TRUE(rank().m_pageRankList.empty());
    reply(*page(1, 10, -1, 25));
    EXPECT_EQ(rank().m_pageRankList.size(), 10U);
    EXPECT_EQ(rank().m_pageOwnEntryIndex, -1);
}

TEST_F(BossReplies, TheSliceSkipsEmptyEntriesAndEachKeptOneKeepsItsPlace)
{
    // Places 10 to 16, the player at 13; the entries at 11 and 12 are empty.
    GlobalBossSelfRankAck slice{.rank_idx = 13, .item_idx = 3};
    for (int i = 0; i < 7; ++i)
        slice.items[slice.item_num++] = entry(30000 + i, 900 - i, i == 1 || i == 2 ? 0 : 1);
    reply(slice);
    // The first place is worked out as the player's place less their index in the reply, 13 - 3.
    EXPECT_EQ(rank().m_myListFirstRank, 10);
    EXPECT_EQ(proxy<BossProxy>().m_myRankIndex, 13);
    ASSERT_EQ(rank().m_myRankList.size(), 5U);
    EXPECT_EQ(rank().m_myRankPlaces, (std::vector<int>{10, 13, 14, 15, 16}));
    // The player's index moves from 3 to 1 because two entries before it were left out. The places
    // are kept beside the entries, since they can no longer be counted from the index.
    ASSERT_EQ(rank().m_myOwnEntryIndex, 1);
    EXPECT_EQ(rank().m_myRankList[1].actor_id, 30003U);

    // An unranked player gets an empty slice, which must replace the old one and not leave it
    // standing.
    reply(GlobalBossSelfRankAck{.rank_idx = -1, .item_num = 0});
    EXPECT_TRUE(rank().m_myRankList.empty());
    EXPECT_EQ(rank().m_myOwnEntryIndex, -1);
    EXPECT_EQ(proxy<BossProxy>().m_myRankIndex, -1);
}

TEST_F(BossReplies, AnAttackBecomesTheBattleWithTheBossInTheMiddle)
{
    const int& ready = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    const int& attacks = count(ModuleNames::BOSS, Notify::BOSS_ATTACK);
    reply(status(0, 2000));
    reply(*attack(3));
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(round().m_fightType, FightType::WorldBoss);
    EXPECT_EQ(round().m_bossTotalHp, 3'000'000'000U);
    EXPECT_EQ(round().m_bossCurrentHp, 2'900'000'000U);
    EXPECT_EQ(round().m_bossDamage, 4321);
    EXPECT_EQ(round().m_bossIndex, 2);
    EXPECT_EQ(player().m_gold, 5'000'000'000LL);
    const CardVO* middle = round().getCardVoByPos(10);
    ASSERT_NE(middle, nullptr);
    // The card shown for the boss is 1062, not the 1030 that the reply carries in slot 10.
    EXPECT_EQ(middle->m_pttId, 1062);

    // A later ranking reply updates the damage and place of the round already stored.
    reply(GlobalBossInstantRankAck{.damage = 9999, .self_rank_idx = 6});
    EXPECT_EQ(round().m_bossDamage, 9999);
    EXPECT_EQ(round().m_bossRankIndex, 6);
}

TEST_F(BossReplies, AnAttackWithoutRoundsPlaysNothingKeepsTheGoldAndAsksTheStatus)
{
    const int& ready = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    player().m_gold = 100;
    reply(*attack(0));
    EXPECT_EQ(ready, 0);
    // The reply names five billion gold, but without a fight to play the old amount stays and a
    // fresh status is asked for instead.
    EXPECT_EQ(player().m_gold, 100);
    EXPECT_EQ(sent<GlobalBossStatusReq>().size(), 1U);

    // A refusal still lets a later fight be skipped afresh.
    boss().m_skipFight = true;
    reply(GlobalBossAttackAck{.result = 13002});
    EXPECT_FALSE(boss().m_skipFight);
    EXPECT_EQ(ready, 0);
}

} // namespace
