/*
 * Plays the boss page against made-up server replies: open() shows the page, status() sets the
 * cool-down and hit points, and feed() reports single attacks. Taps and elapsed time then lead to
 * attack requests, which attacks() counts over the whole test. The chosen buffs and the auto
 * attack live in BossProxy and not in the page, so they can outlast it, and several tests set them
 * before opening. The buff dialog and the result popup are tested through the same page and model.
 */
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossLayer.h"
#include "proto/boss.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

using namespace qv_proto;
using ombrel_kbr::setText;

namespace {

using Notify = BossNotifications;

class BossPage : public GameTest {
protected:
    static BossProxy& boss() { return proxy<BossProxy>(); }

    // The argument nextAttack is the cool-down left in seconds, where 0 means ready. The default
    // of 1000 out of 2000 hit points is half health, and 3600 s remain from cur_time to end_time.
    static GlobalBossStatusAck status(int nextAttack, std::uint32_t hp = 1000)
    {
        return {.is_open = 1,
                .start_time = 1000,
                .cur_time = 1100,
                .end_time = 4700,
                .next_attack = nextAttack,
                .boss_id = 1,
                .boss_total_hp = 2000,
                .boss_curr_hp = hp,
                .damage = 100,
                .boss_element = 4,
                .reward_group = 1,
                .rank_one_reward_idx = 0};
    }

    static GlobalBossLatestAttackAck feed(int num)
    {
        GlobalBossLatestAttackAck ack{.attack_damage = 10 * num,
                                      .attack_num = static_cast<std::uint16_t>(num),
                                      .attack_actor_num = 2,
                                      .boss_current_hp = 1000,
                                      .self_rank_idx = 0};
        // The name follows from the number: attack 20 is by world-21, and attack 60 starts over at
        // world-01.
        setText(ack.attacker, fmt::format("world-{:02}", num % 60 + 1));
        return ack;
    }

    // The body tells the page where it was opened from: 1 from the hub, which resets buffs and
    // auto attack, and 0 on a return, which keeps them. The result is null if no page came up.
    BossLayer* open(bool fromHub = true)
    {
        if (fromHub)
            notify(ModuleNames::BOSS, Notify::SHOW_BOSS_LAYER, std::int64_t{1});
        else
            notify(ModuleNames::BOSS, Notify::SHOW_BOSS_LAYER, std::int64_t{0});
        settle();
        return find<BossLayer>();
    }

    // This is a running total that replies do not reset, so tests compare it with 1 and then 2.
    std::size_t attacks() const { return sent<GlobalBossAttackReq>().size(); }
};

TEST_F(BossPage, OpeningFromTheHubDropsTheChecksAndComingBackKeepsThem)
{
    boss().m_buffCount = 2;
    boss().m_autoFight = true;
    player().m_gold = 1000;
    ASSERT_TRUE(open());
    EXPECT_EQ(boss().m_buffCount, 0);
    EXPECT_FALSE(boss().m_autoFight);
    EXPECT_FALSE(sent<GlobalBossStatusReq>().empty());
    EXPECT_FALSE(sent<GlobalBossLatestAttackReq>().empty());

    boss().m_buffCount = 2;
    boss().m_autoFight = true;
    // A cool-down is running when the page returns with auto attack still on.
    boss().setAttackCd(30);
    leaveScreen();
    ASSERT_TRUE(open(false));
    EXPECT_EQ(boss().m_buffCount, 2);
    EXPECT_TRUE(boss().m_autoFight);
    // Two buffs make 20 per cent; the 1000 gold set at the start still pays for both.
    EXPECT_TRUE(shows("Attack +20%"));
}

// Two buffs at 20 gold cost 40, one more than the player has. The count falls to 0 and not to the
// single buff that 39 would buy.
TEST_F(BossPage, TooLittleGoldForTheBuffsDropsThem)
{
    player().m_gold = 39;
    boss().m_buffCount = 2;
    ASSERT_TRUE(open(false));
    EXPECT_EQ(boss().m_buffCount, 0);
    EXPECT_TRUE(shows("No buff"));
}

// Two things hold an attack back: a cool-down in the last status and an attack still waiting for
// its reply. Each is tested alone before both are lifted.
TEST_F(BossPage, TheAttackIsSentOnceUntilItsReplyAndNotDuringTheCooldown)
{
    ASSERT_TRUE(open());
    reply(status(30));
    tap("onBossFightClick");
    EXPECT_EQ(attacks(), 0U) << "cooling down";

    reply(status(0));
    tap("onBossFightClick");
    tap("onBossFightClick");
    // A second status with no cool-down, as the end count-down brings, sends nothing while the attack is out.
    reply(status(0));
    EXPECT_EQ(attacks(), 1U);
    // An answer without a battle asks the status, which frees the page to attack again.
    const auto asked = sent<GlobalBossStatusReq>().size();
    reply(GlobalBossAttackAck{});
    EXPECT_FALSE(find<BossLayer>()->isAttacking());
    // The count is compared with the one taken just before the reply, as opening the page has
    // already asked for the status.
    EXPECT_EQ(sent<GlobalBossStatusReq>().size(), asked + 1);
    reply(status(0));
    tap("onBossFightClick");
    EXPECT_EQ(attacks(), 2U);
}

TEST_F(BossPage, AutoAttackFiresOnceForEachCooldownThatEnds)
{
    ASSERT_TRUE(open());
    reply(status(3));
    // Switching auto attack on during a cool-down must not fire at once; the shot waits for the 3
    // s to end.
    tap("onAutoFightCheck");
    EXPECT_TRUE(boss().m_autoFight);
    EXPECT_EQ(attacks(), 0U);
    // Six seconds is twice the cool-down, which leaves time for a wrong second shot to show.
    run(6);
    EXPECT_EQ(attacks(), 1U);
    // The cool-down notice comes again before the reply: nothing more is sent.
    notify(ModuleNames::BOSS, Notify::BOSS_RESET_CD);
    EXPECT_EQ(attacks(), 1U);
    reply(GlobalBossAttackAck{.result = 13002});
    // The reply above ends the wait, and this status starts a new cool-down, whose end brings the
    // second attack.
    reply(status(3));
    run(6);
    EXPECT_EQ(attacks(), 2U);
}

TEST_F(BossPage, TheFeedShowsEachAttackOnceAndKeepsTheNewestFourteenLines)
{
    auto* page = open();
    ASSERT_TRUE(page);
    reply(status(0));
    reply(feed(1));
    // The same attack number again stands for a poll that found nothing new and must not add a
    // line.
    reply(feed(1));
    reply(feed(2));
    EXPECT_EQ(page->shownFeedLines(), 2);
    for (int num = 3; num <= 20; ++num) {
        reply(feed(num));
        reply(feed(num));
    }
    EXPECT_EQ(page->shownFeedLines(), BossLayer::kFeedLines);
    const auto lines = page->feedTexts();
    ASSERT_EQ(lines.size(), 14U);
    // Lines run from oldest to newest. Of 20 attacks the last 14 stay, so the first line is number
    // 20 - 14 + 1 = 7.
    EXPECT_TRUE(lines.front().starts_with("Attack 7: ")) << lines.front();
    EXPECT_TRUE(lines.back().starts_with("Attack 20: ")) << lines.back();
    EXPECT_NE(lines.back().find("world-21"), std::string::npos) << lines.back();
}

TEST_F(BossPage, TheFeedStopsAskingOffTheStage)
{
    ASSERT_TRUE(open());
    const auto before = sent<GlobalBossLatestAttackReq>().size();
    // Exactly one more poll falls into this stretch, which proves that the feed was running before
    // the page is left.
    run(10.5f);
    EXPECT_EQ(sent<GlobalBossLatestAttackReq>().size(), before + 1);
    notify(ModuleNames::BOSS, Notify::BOSS_ATTACK);
    leaveScreen();
    // On the page, 25 s would have brought further polls, so an unchanged count shows that polling
    // stopped with it.
    run(25);
    EXPECT_EQ(sent<GlobalBossLatestAttackReq>().size(), before + 1);
}

TEST_F(BossPage, ABossWithoutHitPointsShowsZeroPerCentAndAFallenBossCannotBeAttacked)
{
    ASSERT_TRUE(open());
    // The total is left out and so is 0. A share of it would be a division by zero, and the page
    // has to print 0.00% instead.
    reply(GlobalBossStatusAck{.is_open = 1, .cur_time = 1, .end_time = 100, .damage = 50});
    reply(feed(1));
    EXPECT_TRUE(shows("0.00%"));
    // The cool-down is 0 here, so only the missing hit points can hold the attack back.
    reply(status(0, 0));
    tap("onBossFightClick");
    EXPECT_EQ(attacks(), 0U);
}

TEST_F(BossPage, TheBuffDialogBoundsTheCountByTheGoldAndTheLimit)
{
    player().m_gold = 65; // the table's price is 20, its limit 10
    ASSERT_TRUE(open());
    tap("onBuffCheck");
    auto* dialog = find<BossBufferLayer>();
    ASSERT_TRUE(dialog);
    // The bound is the smaller of what the gold buys and the limit: 65 / 20 gives 3, well under
    // 10.
    EXPECT_EQ(dialog->highestCount(), 3);
    for (int i = 0; i < 5; ++i)
        tap("onAddClick");
    EXPECT_EQ(dialog->chosenCount(), 3);
    tap("onCancelClick");
    // The count of 3 lived only in the dialog; Cancel drops it and the model keeps its 0.
    EXPECT_EQ(boss().m_buffCount, 0);

    tap("onBuffCheck");
    tap("onAddClick");
    tap("onAddClick");
    tap("onOKClick");
    EXPECT_EQ(boss().m_buffCount, 2);
    EXPECT_TRUE(shows("Attack +20%"));

    reply(status(0));
    tap("onBossFightClick");
    ASSERT_EQ(attacks(), 1U);
    // The count confirmed in the dialog has to travel with the attack itself, or the server would
    // not learn of the buffs.
    EXPECT_EQ(sent<GlobalBossAttackReq>()[0].buff_count, 2);
}

TEST_F(BossPage, ABuffWithoutAPriceOrWithoutItsRowCannotBeBought)
{
    player().m_gold = 1000;
    // The first pass has a row whose price stays 0 from the empty braces, the second has no row at
    // all. Both must give a highest count of 0: dividing gold by a price of 0 is undefined, and
    // without a row there is no price.
    for (const bool withRow : {true, false}) {
        SCOPED_TRACE(withRow ? "price 0" : "no row 1");
        table_rows::changed([] { configTable<qv_res::BossBuffConf>().clear(); });
        configTable<qv_res::BossBuffConf>().clear();
        if (withRow) {
            qv_res::BossBuffConf free{};
            free.id = 1;
            free.limit = 10;
            free.atkRate = 0.1f;
            addRows<qv_res::BossBuffConf>({free});
        }
        boss().m_buffCount = 0;
        ASSERT_TRUE(open());
        tap("onBuffCheck");
        auto* dialog = find<BossBufferLayer>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->highestCount(), 0);
        tap("onAddClick");
        EXPECT_EQ(dialog->chosenCount(), 0);
        tap("onOKClick");
        EXPECT_EQ(boss().m_buffCount, 0);
        EXPECT_TRUE(shows("No buff"));
    }
}

// A signed 32-bit number ends at 2,147,483,647. The hit points lie above that but fit in an
// unsigned one, while 5,000,000,000 gold needs 64 bits; a narrowing on the way to a label would
// show a wrong or negative number.
TEST_F(BossPage, HitPointsAndGoldBeyondThirtyOneBitsShowWhole)
{
    player().m_gold = 5'000'000'000;
    ASSERT_TRUE(open());
    GlobalBossStatusAck big = status(0);
    big.boss_total_hp = 3'000'000'000U;
    big.boss_curr_hp = 2'900'000'000U;
    reply(big);
    GlobalBossLatestAttackAck hit = feed(1);
    hit.boss_current_hp = 2'500'000'000U;
    reply(hit);
    EXPECT_TRUE(shows("3000000000"));
    // The later attack report, not the status with its 2,900,000,000, gives the hit points shown.
    EXPECT_TRUE(shows("2500000000"));
    tap("onBuffCheck");
    EXPECT_TRUE(shows("5000000000"));
}

TEST_F(BossPage, TheStatusTurnsRedBelowThirtyPerCentOfTheHitPointsAndShowsAFallenBoss)
{
    struct Case {
        std::uint32_t hp;
        bool blue, red, dead;
    };
    // Of 2,000 hit points: 600 is exactly 30 per cent.
    for (const Case& c : {Case{1000, true, false, false}, Case{600, true, false, false}, Case{599, false, true, false},
                          Case{0, false, false, true}}) {
        SCOPED_TRACE(c.hp);
        auto* page = open();
        ASSERT_TRUE(page);
        reply(status(0, c.hp));
        GlobalBossLatestAttackAck hit = feed(1);
        // The feed has to repeat the case's value, as its own default of 1000 would contradict the
        // status.
        hit.boss_current_hp = c.hp;
        reply(hit);
        EXPECT_EQ(named(*page, "statusBlue")->isVisible(), c.blue);
        EXPECT_EQ(named(*page, "statusRed")->isVisible(), c.red);
        EXPECT_EQ(named(*page, "statusDead")->isVisible(), c.dead);
    }
}

// Only eights in the number, and at least two of them, make it lucky; 87 and 889 are the near
// misses. Five lines stay under the fourteen the feed keeps, so each can be matched by its index.
TEST_F(BossPage, AttacksNumberedEightyEightAndSoOnHaveTheLuckyTitle)
{
    auto* page = open();
    ASSERT_TRUE(page);
    reply(status(0));
    for (const int num : {87, 88, 888, 889, 8888})
        reply(feed(num));
    const auto lines = page->feedTexts();
    ASSERT_EQ(lines.size(), 5U);
    const bool lucky[] = {false, true, true, false, true};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("Lucky attack") != std::string::npos, lucky[i]) << lines[i];
}

TEST_F(BossPage, TheResultPopupClosesByItselfBackToThePage)
{
    boss().m_autoFight = true;
    // The reference follows the live counter, so it can be taken before the popup opens and read
    // after it has closed.
    const int& shown = count(ModuleNames::BOSS, Notify::SHOW_BOSS_LAYER);
    notify(ModuleNames::BOSS, Notify::SHOW_BOSS_RESULT);
    settle();
    EXPECT_TRUE(find<BossFightResultLayer>());
    run(5.5f);
    EXPECT_EQ(shown, 1);
    // An opening from the hub would have switched auto attack off; that it is still on shows that
    // the popup went back by the returning way.
    EXPECT_TRUE(boss().m_autoFight);
}

// The popup after a fight tells the place that the standing pushed with it gives, counted from 1; a player whom the
// ranking does not place, as after an attack that dealt nothing, reads 0 there, as on the page.
TEST_F(BossPage, TheResultPopupTellsThePlaceFromOneAndNoneAsZero)
{
    const struct {
        std::uint32_t damage;
        std::uint16_t place;
        const char* shown;
    } cases[] = {{4321, 0, "1"}, {250, 6, "7"}, {0, 0xFFFF, "0"}};
    // The place in the reply counts from 0, so 0 reads as 1 and 6 as 7. The largest 16-bit value
    // means no place and must read 0, not 65536.
    for (const auto& standing : cases) {
        // The standing must arrive before the popup is asked for, as the popup takes its numbers
        // from it.
        reply(GlobalBossInstantRankAck{.damage = standing.damage, .self_rank_idx = standing.place});
        notify(ModuleNames::BOSS, Notify::SHOW_BOSS_RESULT);
        settle();
        auto* popup = find<BossFightResultLayer>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(textOf("indexLabel"), standing.shown) << standing.place;
        EXPECT_EQ(textOf("damageLabel"), std::to_string(standing.damage));
        // Each popup is closed before the next case, or find() could return the old one with the
        // old numbers.
        tap(popup);
        settle();
        EXPECT_FALSE(find<BossFightResultLayer>());
    }
}

} // namespace
