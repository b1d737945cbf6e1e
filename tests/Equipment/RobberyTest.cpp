/*
 * Feeds server replies about robberies into the game and checks what the equipment, round, goods
 * and hint proxies hold afterwards. The fixture builds one sample fight, and the tests bend single
 * fields of it before handing it to reply(). A replay is asked for with a notification to the
 * EQUIP module, and playback is observed by counting ROUND_DATA_READY on the FIGHT module. The
 * proxies keep their state from one reply to the next, so a test that loops over outcomes clears
 * the equipment model before each case.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/HintProxy.h"
#include "engine/base/Clock.h"
#include "proto/scroll.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Notify = EquipNotifications;

constexpr int kKnownCard = 1030, kUnknownCard = 99999, kSkill = 1;
// The flag passed to getScrollCount goes with the kind of id: true with kBrookScroll, false with
// kBrookFragment.
constexpr std::uint16_t kBrookScroll = 301, kBrookFragment = 3011, kDuskFragment = 4011;
constexpr std::uint32_t kDuskRecipe = 401;

class Robbery : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }
    static RoundProxy& round() { return proxy<RoundProxy>(); }
    static std::time_t now() { return engine::Clock::instance().now(); }

    /// Two of the player's cards against three of the opponent's, one of which no table knows, and a round each.
    static void field(CombatFlow& flow)
    {
        flow.atk_player = {.leader_id = kActorId, .level = 20, .hp_max = 500, .hp_now = 500};
        flow.def_player = {.leader_id = 9001, .level = 25, .hp_max = 600, .hp_now = 600};
        flow.cards_count = 10;
        // Positions 0 and 1 become the player's cards and 7 to 9 the opponent's. Position 9 gets
        // the unknown template, which leaves two usable cards on each side.
        for (const int pos : {0, 1, 7, 8, 9}) {
            flow.cards[pos] = {
                .id = 100U + pos, .ptt_id = pos == 9 ? kUnknownCard : kKnownCard, .hp_max = 90, .hp_now = 90};
            // results_count is both the index and the running total, so the flow must come in with
            // it at zero; the five positions leave it at 5.
            flow.skill_results[flow.results_count++] = {
                .round = 1, .caster_pos = static_cast<std::uint8_t>(pos), .skill_id = kSkill};
        }
        // Read back later as the growth of m_enemyCards[0], which ties the first enemy card to
        // position 7.
        flow.cards_grow[7] = 4;
    }

    std::unique_ptr<ScrollRobberyAck> robbery(bool won, int robResult) const
    {
        auto ack = std::make_unique<ScrollRobberyAck>();
        ack->won = won;
        ack->rob_result = robResult;
        ack->token_count = 3;
        ack->item_token_count = 2;
        ack->robbed_scroll = {.ptt_id = kBrookFragment, .count = 1};
        ack->self_cultivation = 1234;
        // A number of seconds from now, not a point in time: the model ends up with now() + 600.
        ack->next_robable_time = 600;
        field(ack->combat_flow);
        return ack;
    }

    /// An opponent whose name fills its whole field, without an ending.
    static std::string facingALongName()
    {
        ActorRankInfo& opponent = model().m_robOpponent;
        opponent = {.actor_id = 9001, .avatar = 11003, .level = 25};
        std::string name = "Anselm Ashdown";
        // Pads the name to the exact size of the array, so the copy below leaves no room for a
        // closing zero.
        name.resize(std::size(opponent.name), '-');
        std::ranges::copy(name, opponent.name);
        return name;
    }
};

TEST_F(Robbery, AFightWonWithTheScrollTakenAddsItAndAnyOtherOutcomeDoesNot)
{
    // Neither field is enough alone: a win with result 5 brings no fragment, and neither does a
    // loss with result 0.
    const struct {
        bool won;
        int robResult;
        int fragments;
    } cases[] = {{true, 0, 1}, {true, 5, 0}, {false, 0, 0}};
    for (const auto& [won, robResult, fragments] : cases) {
        // Without this the fragment won in the first case would still be counted in the next two,
        // which expect none.
        model().clear();
        reply(*robbery(won, robResult));
        EXPECT_EQ(model().getScrollCount(kBrookFragment, false), fragments) << won << robResult;
        EXPECT_EQ(round().m_isWin, won);
        // Tokens, cool-down and playback go on whatever the outcome.
        EXPECT_EQ(model().m_robTokens, 3);
        EXPECT_EQ(model().m_robTokenItems, 2);
        EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kRobberyToken), 2);
        // The hint follows token_count, 3, and not the 2 token items.
        EXPECT_EQ(proxy<HintProxy>().getHintCount("equipCount"), 3);
        EXPECT_EQ(model().m_nextRobTime, now() + 600);
        EXPECT_EQ(model().m_selfCultivation, 1234);
    }
    // Each reply asks for the scroll list once, the lost fight included, and the requests add up
    // over the loop to three.
    EXPECT_EQ(sent<ListScrollsReq>().size(), std::size(cases));
}

TEST_F(Robbery, AFightIsPlayedOnceWithBothSidesAndItsReplayAddsNothingToThem)
{
    const std::string name = facingALongName();
    // A reference to a running counter, so the same name reads 1 after the reply and 2 after the
    // replay.
    const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    reply(*robbery(true, 0));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(round().m_fightType, FightType::Robbery);
    EXPECT_TRUE(round().m_record.has_value());
    // Read within its field: a field without an ending loses its last byte, as every record text does.
    EXPECT_EQ(round().m_defendPlayer.m_name, name.substr(0, name.size() - 1));
    EXPECT_EQ(round().m_defendPlayer.m_avatar, 11003);
    EXPECT_EQ(round().m_defendPlayer.getLv(), 25);
    // The card that no table knows is left out rather than added without a definition.
    ASSERT_EQ(round().m_selfCards.size(), 2U);
    ASSERT_EQ(round().m_enemyCards.size(), 2U);
    EXPECT_EQ(round().m_enemyCards[0]->m_growth, 4);
    EXPECT_EQ(round().m_roundList.size(), 5U);
    defects.clear();

    // Set to the wrong value first, so that finding it true at the end shows that the replay
    // restored the outcome.
    round().m_isWin = false;
    mvc::send(ModuleNames::EQUIP, Notify::PLAY_BACK_ROBBERY_FIGHT);
    EXPECT_EQ(played, 2);
    // A replay that added to the lists instead of refilling them would show four cards a side and
    // ten rounds.
    EXPECT_EQ(round().m_enemyCards.size(), 2U);
    EXPECT_EQ(round().m_selfCards.size(), 2U);
    EXPECT_EQ(round().m_roundList.size(), 5U);
    EXPECT_TRUE(round().m_isWin);
    defects.clear();
}

TEST_F(Robbery, AReplayTakesTheFightOfItsOwnKindAndNoneForAnotherKind)
{
    reply(*robbery(false, 0));
    auto revenge = std::make_unique<RobberyRevengeAck>();
    revenge->won = 1;
    revenge->rev_scroll = {.ptt_id = kBrookScroll, .count = 1};
    // Must not reach the model: a revenge leaves the cool-down of the robbery as it was, which the
    // comparison with nextRob checks.
    revenge->next_robable_time = 9999;
    revenge->oppo.actor_id = 9002;
    field(revenge->combat_flow);
    // One result against the robbery's five, so the length of the round list tells which of the
    // two fights is replayed.
    revenge->combat_flow.results_count = 1;
    const std::time_t nextRob = model().m_nextRobTime;
    reply(*revenge);
    defects.clear();
    EXPECT_EQ(model().m_nextRobTime, nextRob);
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 1);
    EXPECT_EQ(model().m_robOpponent.actor_id, 9002U);
    // The one request comes from the robbery; the revenge adds its scroll without asking for the
    // list again.
    EXPECT_EQ(sent<ListScrollsReq>().size(), 1U);

    mvc::send(ModuleNames::EQUIP, Notify::PLAY_BACK_ROBBERY_FIGHT);
    defects.clear();
    EXPECT_EQ(round().m_fightType, FightType::RobberyRevenge);
    EXPECT_EQ(round().m_roundList.size(), 1U);
    EXPECT_TRUE(round().m_isWin);

    // Counting starts with this call, so the fights played above are not included and zero is the
    // right expectation.
    const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    round().m_fightType = FightType::Arena;
    mvc::send(ModuleNames::EQUIP, Notify::PLAY_BACK_ROBBERY_FIGHT);
    EXPECT_EQ(played, 0);
}

TEST_F(Robbery, AFightWithoutRoundsIsNotPlayed)
{
    const int& played = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    auto ack = robbery(true, 0);
    ack->combat_flow.results_count = 0;
    reply(*ack);
    defects.clear();
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(round().m_record.has_value());
    // The reward does not hang on the playback: the fragment is added although there is nothing to
    // show.
    EXPECT_EQ(model().getScrollCount(kBrookFragment, false), 1);
}

TEST_F(Robbery, ACoolDownOfAnyLengthEndsInTheFuture)
{
    auto ack = robbery(false, 0);
    ack->next_robable_time = UINT32_MAX;
    reply(*ack);
    defects.clear();
    // The sum has to be made in time_t. In 32 unsigned bits, adding 4294967295 would wrap round to
    // now() - 1, already past.
    EXPECT_EQ(model().m_nextRobTime, now() + std::time_t{UINT32_MAX});

    const int& told = count(ModuleNames::EQUIP, Notify::SCROLL_ROBBERY_LIST_DATA);
    // This is 2147483648, one more than a signed 32-bit number holds; read as signed it would be
    // negative and the cool-down would end before now.
    reply(ScrollRobberyQueryAck{.next_robable_time = 0x8000'0000U});
    EXPECT_EQ(told, 1);
    EXPECT_GT(model().m_nextRobTime, now());

    reply(ResetRobberyCDAck{.gold = 70, .next_cd_reset_cost = 40});
    // A reset moves the end to the present moment rather than to zero.
    EXPECT_EQ(model().m_nextRobTime, now());
    EXPECT_EQ(model().m_cdResetCost, 40);
    EXPECT_EQ(player().m_gold, 70);
}

TEST_F(Robbery, TheHintCountsFreeChancesAfterAQueryAndTokensAfterAPurchase)
{
    // Here count means free chances and goes to the hint, while the items come in a field of their
    // own, 1.
    reply(RobberyTokenQueryAck{.count = 4, .buyable_token = 6, .next_cd_reset_cost = 25, .item_token_count = 1});
    EXPECT_EQ(proxy<HintProxy>().getHintCount("equipCount"), 4);
    EXPECT_EQ(model().m_robTokenItems, 1);
    EXPECT_EQ(model().m_robTokenBuyable, 6);
    EXPECT_EQ(model().m_cdResetCost, 25);

    // Here count is the number of token items, so 7 goes both to m_robTokenItems and to the hint.
    reply(RobberyTokenPurchaseAck{.count = 7, .gold = 500, .buyable_token = 5});
    EXPECT_EQ(proxy<HintProxy>().getHintCount("equipCount"), 7);
    EXPECT_EQ(model().m_robTokenItems, 7);
    EXPECT_EQ(player().m_gold, 500);
    run(0.1f);
    EXPECT_TRUE(shows("Bought."));
}

TEST_F(Robbery, BeingRobbedTakesTheScrollAndItsSynthesesAndStartsAProtection)
{
    const struct {
        int brokenSyntheses;
        const char* text;
    } cases[] = {{0, "A rival has robbed you of a Brook Fragment. You are safe"},
                 {1, "Brook Fragment, and the syntheses that needed it have failed"}};
    for (const auto& [brokenSyntheses, text] : cases) {
        model().clear();
        model().addScroll(kBrookFragment, 3);
        model().pushScrollSynthesisInfo({.synth_id = 5, .recipe_id = kDuskRecipe, .end_time = 99});
        ScrollRobberyNotifyAck notice{.robbed_scroll = {.ptt_id = kBrookFragment, .count = 1},
                                      .robbery_protection_time_left = 7200};
        if (brokenSyntheses > 0)
            *notice.add_failed_synth_info() = {.synth_id = 5, .recipe_id = kDuskRecipe};
        // Taken anew in each case, so that the count of one refresh applies to this notice alone.
        const int& refreshed = count(ModuleNames::EQUIP, Notify::SYNTHESIS_SCROLL_REFRESH);
        reply(notice);
        run(0.1f);
        EXPECT_TRUE(shows(text)) << text;
        EXPECT_EQ(model().getScrollCount(kBrookFragment, false), 2);
        // The synthesis must be gone exactly when the notice listed it as failed, and still be
        // there otherwise.
        EXPECT_EQ(model().getScrollSynthesisInfo(kDuskRecipe) == nullptr, brokenSyntheses > 0);
        EXPECT_EQ(model().m_protectEndTime, now() + 7200);
        EXPECT_EQ(refreshed, 1);
        leaveScreen();
    }

    // A scroll that no table knows is neither told of nor taken; the protection starts all the same.
    model().clear();
    model().addScroll(kDuskFragment + 50, 1);
    reply(ScrollRobberyNotifyAck{.robbed_scroll = {.ptt_id = kDuskFragment + 50, .count = 1},
                                 .robbery_protection_time_left = 60});
    EXPECT_EQ(model().m_scrolls.at(0).count, 1);
    EXPECT_EQ(model().m_protectEndTime, now() + 60);
}

TEST_F(Robbery, ARefusalChangesNothing)
{
    auto ack = robbery(true, 0);
    // Marks the reply as refused, though the rest of it still describes a won robbery with its
    // fragment.
    ack->result = 42;
    reply(*ack);
    defects.clear();
    EXPECT_EQ(model().getScrollCount(kBrookFragment, false), 0);
    EXPECT_EQ(model().m_nextRobTime, 0);
    EXPECT_TRUE(sent<ListScrollsReq>().empty());
}

} // namespace
