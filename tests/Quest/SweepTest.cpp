/*
 * Feeds sweep reports to the quest proxy with reply() and taps through the sweep panel, then
 * checks cards, gold, stored round results, texts on screen and requests sent. The fixture starts
 * with plenty of energy, stone and gold, and the tests about limits cut these down before they
 * open the panel. The panel follows later changes to the player while it is open.
 */
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestMediator.h"
#include "Quest/View/SweepsLayer.h"
#include "proto/Codes.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

constexpr int kLevel = 10102; // Pays 240 silver.
constexpr int kCard = 3001;

struct Sweeps : GameTest {
    Sweeps()
    {
        setLevel(30);
        player().m_energy = player().m_energyMax = 100;
        player().m_stone = player().m_gold = 1000;
        // The reports built below name no level, so the silver of a round has to come from this
        // one.
        quest.m_sweepLevel = kLevel;
    }

    void open()
    {
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_SWEEPSLAYER, kLevel);
        run(0.2f);
    }

    static Sweep::Report report(std::uint8_t type, std::uint8_t round, int stopReason = 0)
    {
        return {.stat_type = type,
                .total_round = 10,
                .curr_round = round,
                .is_running = stopReason == 0,
                .stop_reason = stopReason,
                .curr_level = 30,
                .curr_energy = 50};
    }

    QuestProxy& quest = proxy<QuestProxy>();
};

TEST_F(Sweeps, AFullReportIsSplitIntoRoundsAndItsNewCardsKeepTheirWholeIds)
{
    // The low 32 bits are zero, so an id cut to 32 bits would become 0 and the lookup below would
    // fail.
    constexpr std::uint64_t kLargeId = 5ull << 32;
    auto full = report(Sweep::kFullReport, 3, 20);
    full.gather_card_round = 1;
    *full.add_card_ids() = {.ptt_id = kCard, .rid = 7, .round = 1};
    *full.add_card_ids() = {.ptt_id = kCard, .rid = kLargeId, .round = 2};
    reply(full);
    // The repeat must change nothing. Round 1 is already gathered, so only the card of round 2 is
    // new, and it is added once.
    reply(full);

    ASSERT_EQ(proxy<PlayerProxy>().cards().size(), 1u);
    EXPECT_TRUE(proxy<PlayerProxy>().getCardVO(kLargeId));
    ASSERT_EQ(quest.m_sweepResults.size(), 3u);
    EXPECT_EQ(+quest.m_sweepResults[1].reward_silver, 240);
    EXPECT_EQ(+quest.m_sweepResults[1].card_count, 1);
    EXPECT_EQ(+quest.m_sweepResults[2].stop_reason, 20);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("sweepStop"), 1);
}

TEST_F(Sweeps, ALineSumsTheCountsOfItsTemplate)
{
    Sweep::Report round{};
    for (const int count : {2, 3}) {
        *round.add_card_ids() = {.ptt_id = kCard};
        *round.add_equip_fragment_ids() = {.ptt_id = 1301, .count = count};
        *round.add_scroll_ids() = {.ptt_id = 9, .count = count * 10};
    }
    const auto gains = Sweep::gainsOf(round);
    const std::vector<Sweep::Gain> things{
        {GOODS_KIND_CARD, kCard, 2}, {GOODS_KIND_EQUIP_FRAGMENT, 1301, 5}, {GOODS_KIND_SCROLL, 9, 50}};
    // Cards carry no count and add 1 each, giving 2; fragments give 2 + 3 = 5 and scrolls 20 + 30
    // = 50. The three gains skipped here must come first even when a round brought none of them.
    EXPECT_EQ(std::vector(gains.begin() + 3, gains.end()), things);
}

TEST_F(Sweeps, AGoldRoundIsChargedUnlessTheCardBagStoppedIt)
{
    for (const int stopReason : {0, 4}) {
        auto round = report(0, 1, stopReason);
        round.lottery_type = Sweep::kGold;
        reply(round);
        // The first pass takes 2 from 1000. The second stops with reason 4 and must leave 998;
        // another charge would give 996.
        EXPECT_EQ(player().m_gold, 998);
    }
}

TEST_F(Sweeps, ThePanelThatReplacesAnotherIsToldOfAnEarlyStopAndOffersANewSweep)
{
    quest.m_isSweeping = true;
    open();
    open();
    EXPECT_EQ(mediator<QuestMediator>().sweepsLayer(), find<SweepsLayer>());
    reply(report(0, 2, 3));
    EXPECT_TRUE(shows("Stopped: Not enough stone."));
    EXPECT_TRUE(shows("Start"));
    EXPECT_EQ(sent<HaveSeenCleanUpFinalResultReq>().size(), 1u);
}

TEST_F(Sweeps, TheOrderIsBoundedByEnergyAndStoneAndSpeedingUpByTheVipLevel)
{
    player().m_energy = 12;
    player().m_stone = 39;
    open();
    tap("stoneBoxPos");
    tap("onNumAddClick");
    tap("onBeginClick");
    EXPECT_TRUE(shows("Not enough stone."));
    EXPECT_TRUE(sent<CleanUpReq>().empty());

    // Two rounds need 40 stone: 39 was refused above with nothing sent, and one more lets the same
    // order through.
    player().m_stone = 40;
    tap("onBeginClick");
    ASSERT_EQ(sent<CleanUpReq>().size(), 1u);
    EXPECT_EQ(+sent<CleanUpReq>()[0].combat_round, 2);
    tap("onSpeedUpClick");
    run(0.5f);
    EXPECT_TRUE(shows("needs VIP 1"));
}

TEST_F(Sweeps, APointOfEnergyThatComesBackKeepsTheRoundsChosen)
{
    player().m_energy = 90;
    proxy<PlayerProxy>().getEnergyOneTime();
    open();
    for (int step = 0; step < 4; ++step)
        tap("onNumSubClick");
    ASSERT_TRUE(shows("10:00"));
    run(400, 1);
    // Without the regained point the checks below would prove nothing, so the test ends here if it
    // did not come.
    ASSERT_EQ(player().m_energy, 91);
    EXPECT_TRUE(shows("10:00"));
    tap("onBeginClick");
    ASSERT_EQ(sent<CleanUpReq>().size(), 1u);
    EXPECT_EQ(+sent<CleanUpReq>()[0].combat_round, 2);
}

} // namespace
