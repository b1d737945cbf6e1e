/*
 * Feeds server replies to the Baal, round and goods models through the GameTest fixture and checks
 * what they keep and which notifications they raise. A typical test sets the model's flags, calls
 * reply() with a built message, then reads the model's fields and the counters. Small builders
 * make the Baal lists and the combat reply, so each case states just the values it depends on.
 * State carries over between replies within a test, so the order of the steps matters: many
 * expected counts are running totals.
 */
#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Baal/View/Component/BaalDetailLayer.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Notify = BaalNotifications;

/// Rows of the sample: Baal kind 1 has monsters of keys 910003 and 910001 (a Baal Imp and a Baal Ogre).
constexpr int kBaalKind = 1, kImp = 910003, kOgre = 910001;
constexpr int kKnownCard = 1030;
// Must differ from each other and from kActorId; the killer cases at the end need three distinct
// players.
constexpr std::uint64_t kOther = 501, kThird = 502;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

// Fills slot 0 alone; the other slots stay zero and so count as unused. An hp of 0 makes a dead
// Baal with a maximum of 100.
BaalBriefInfo baalOf(std::uint64_t id, std::uint32_t hp = 100)
{
    BaalBriefInfo baal{.baal_id = id, .baal_ptt_id = kBaalKind, .baal_level = 10};
    baal.baal_mob_ptt_id[0] = kImp;
    baal.baal_mob_hp[0] = hp;
    baal.baal_mob_hp_max[0] = 100;
    return baal;
}

// A negative total means the list is complete: two Baals give a total of 2. Passing 20 with the
// same two makes the server claim further pages.
std::unique_ptr<QueryBaalListAck> listOf(std::initializer_list<BaalBriefInfo> baalList, int total = -1)
{
    auto ack = std::make_unique<QueryBaalListAck>();
    for (const BaalBriefInfo& baal : baalList)
        ack->baal_list[ack->baal_count++] = baal;
    ack->total_baal_count = static_cast<std::uint16_t>(total < 0 ? ack->baal_count : total);
    return ack;
}

class BaalReplies : public GameTest {};

TEST_F(BaalReplies, HitPointsAreSummedInSixtyFourBitsOverTheSlotsInUse)
{
    BaalBriefInfo baal{};
    EXPECT_TRUE(BaalProxy::baalIsDie(baal)) << "no monster at all";

    // 4,000,000,000 + 3,000,000,000 would wrap in 32 bits; the empty slot's numbers count for nothing.
    baal.baal_mob_ptt_id[0] = kImp;
    baal.baal_mob_ptt_id[3] = kOgre;
    baal.baal_mob_hp[0] = 4'000'000'000U;
    baal.baal_mob_hp[3] = 3'000'000'000U;
    // Slot 5 has hit points but no monster id. Counting it would give 7,000,000,077, and a 32-bit
    // sum of the other two would give 2,705,032,704.
    baal.baal_mob_hp[5] = 77;
    baal.baal_mob_hp_max[0] = baal.baal_mob_hp_max[3] = 4'000'000'000U;
    baal.baal_mob_hp_max[5] = 99;
    EXPECT_EQ(BaalProxy::getBaalHp(baal), 7'000'000'000ULL);
    EXPECT_EQ(BaalProxy::getBaalMaxHp(baal), 8'000'000'000ULL);

    // A monster at 0 still adds its maximum.
    baal.baal_mob_hp[0] = baal.baal_mob_hp[3] = 0;
    // Slot 5 still holds 77 hit points here, so the death check has to skip unused slots as well.
    EXPECT_TRUE(BaalProxy::baalIsDie(baal));
    EXPECT_EQ(BaalProxy::getBaalMaxHp(baal), 8'000'000'000ULL);
}

TEST_F(BaalReplies, ALogOutLeavesNothingOfTheLastAccountButThePageSize)
{
    auto& model = baals();
    // Differs from the page size of 10 that the paging test starts with, so a log out that
    // restored the default would be noticed.
    model.m_pageSize = 7;
    model.addBaalToList(baalOf(1));
    model.m_pageIndex = 3;
    model.m_hasMoreBaal = model.m_homeHelperSent = model.m_waitEncounterInfo = model.m_fightResultPending = true;
    model.m_hasNewBaal = model.m_returnToTacticBaal = true;
    model.m_encounteredBaalId = model.m_selectedBaalId = 9;
    model.m_newBaal = model.m_returnBaal = model.m_tacticBaal = baalOf(2);
    model.m_rewardTip = "tip";
    model.m_rewardCardIds = {1030};
    model.m_rewardSpiritPearl = 5;

    // Goes through the notification instead of calling the model, so the wiring of the log out is
    // tested along with the clearing.
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_EQ(model.m_pageSize, 7);
    EXPECT_TRUE(model.m_baalList.empty());
    EXPECT_EQ(model.m_pageIndex, 0);
    for (const bool flag : {model.m_hasMoreBaal, model.m_homeHelperSent, model.m_waitEncounterInfo,
                            model.m_fightResultPending, model.m_hasNewBaal, model.m_returnToTacticBaal})
        EXPECT_FALSE(flag);
    EXPECT_EQ(model.m_encounteredBaalId, 0U);
    EXPECT_EQ(model.m_selectedBaalId, 0U);
    for (const BaalBriefInfo* baal : {&model.m_newBaal, &model.m_returnBaal, &model.m_tacticBaal})
        EXPECT_EQ(baal->baal_id, 0U);
    EXPECT_TRUE(model.m_rewardTip.empty());
    EXPECT_TRUE(model.m_rewardCardIds.empty());
    EXPECT_EQ(model.m_rewardSpiritPearl, 0);
}

TEST_F(BaalReplies, PagesAddInPlaceAndTellWhetherMoreAreThere)
{
    auto& model = baals();
    // count() hands out a reference to a running counter: bind it before the replies and it shows
    // the later total.
    const int& updates = count(ModuleNames::BAAL, Notify::UPDATE_BAAL_LIST);
    model.reloadList();
    ASSERT_EQ(sent<QueryBaalListReq>().size(), 1U);
    // Both indexes are inclusive: the first page asks up to 9, the second for 10 to 19.
    EXPECT_EQ(sent<QueryBaalListReq>()[0].end_index, 9);

    reply(*listOf({baalOf(1), baalOf(2)}, 20));
    EXPECT_TRUE(model.m_hasMoreBaal) << "1 × 10 is below 20";
    // One page at a time, however often the list is pulled.
    EXPECT_TRUE(model.loadNextPage());
    // Refused because the previous page is still unanswered; the request count of 2 below shows
    // that nothing was sent.
    EXPECT_FALSE(model.loadNextPage());
    ASSERT_EQ(sent<QueryBaalListReq>().size(), 2U);
    EXPECT_EQ(sent<QueryBaalListReq>()[1].start_index, 10);
    EXPECT_EQ(sent<QueryBaalListReq>()[1].end_index, 19);

    // Baal 2 comes a second time, now with 50 hit points. Four entries in two replies thus leave
    // three in the list, and Baal 2 keeps index 1.
    reply(*listOf({baalOf(2, 50), baalOf(3)}, 20));
    EXPECT_FALSE(model.m_hasMoreBaal) << "2 × 10 is not below 20";
    EXPECT_FALSE(model.loadNextPage());
    ASSERT_EQ(model.m_baalList.size(), 3U);
    EXPECT_EQ(model.m_baalList[1].baal_mob_hp[0], 50U) << "replaced in its place";
    EXPECT_EQ(updates, 2);
}

TEST_F(BaalReplies, TheFoughtBaalOpensItsResultAndAnyOtherAnswerSendsThePlayerBack)
{
    auto& model = baals();
    const int& results = count(ModuleNames::BAAL, Notify::SHOW_BAAL_FIGHT_RESULT);
    const int& backs = count(ModuleNames::FIGHT, FightNotifications::BACK_TO_QUEST);

    model.m_fightResultPending = true;
    reply(*listOf({}));
    EXPECT_EQ(backs, 1) << "an empty list";
    EXPECT_FALSE(model.m_fightResultPending);

    model.m_fightResultPending = true;
    auto refused = listOf({baalOf(4)});
    // The reply carries Baal 4 as well, to show that a non-zero result keeps its list from being
    // read.
    refused->result = 5;
    reply(*refused);
    clearDefects();
    EXPECT_EQ(backs, 2) << "an error";
    EXPECT_TRUE(model.m_baalList.empty());

    // A time-out clears the flag, also while an encounter is awaited, so the next page is no result.
    model.m_fightResultPending = model.m_waitEncounterInfo = true;
    timeOut<QueryBaalListReq>();
    EXPECT_EQ(backs, 3);
    EXPECT_FALSE(model.m_fightResultPending);

    model.m_fightResultPending = true;
    // Both flags are set at this point, and the single Baal goes to the fight result, not to the
    // encounter.
    reply(*listOf({baalOf(6)}));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(backs, 3);
    EXPECT_TRUE(model.m_waitEncounterInfo) << "the encounter still waits for its own answer";
}

TEST_F(BaalReplies, OnlyAReplyOfJustTheBaalMetAnswersTheEncounter)
{
    auto& model = baals();
    // The server's push makes the model send a query of its own, of type 1, and wait for the
    // answer.
    reply(EncounterNewBaal{.baal_rid = 8});
    ASSERT_EQ(sent<QueryBaalListReq>().size(), 1U);
    EXPECT_EQ(sent<QueryBaalListReq>()[0].query_type, 1);

    // A page that happens to begin with it is a page.
    reply(*listOf({baalOf(8), baalOf(9)}));
    EXPECT_TRUE(model.m_waitEncounterInfo);
    EXPECT_FALSE(model.m_hasNewBaal);
    EXPECT_EQ(model.m_baalList.size(), 2U);

    reply(*listOf({baalOf(8)}));
    EXPECT_FALSE(model.m_waitEncounterInfo);
    EXPECT_TRUE(model.m_hasNewBaal);
    EXPECT_EQ(model.m_newBaal.baal_id, 8U);
    EXPECT_EQ(model.m_encounteredBaalId, BaalProxy::kNoBaal);
}

class BaalCombat : public GameTest {
protected:
    /// The player's card at 0, a card nobody owns at 1, a template no table knows at 2, the Baal's monster at 7.
    static std::unique_ptr<BaalCombatAck> combat(int rounds)
    {
        auto ack = std::make_unique<BaalCombatAck>();
        ack->att_won = 1;
        ack->pkvalue = 3;
        ack->reward_spirit_pearl = 4;
        ack->atk_player = {.leader_id = kActorId, .level = 20, .hp_max = 500, .hp_now = 450};
        ack->def_player = {.leader_id = 900, .level = 10, .hp_max = 900, .hp_now = 900};
        // The count has to reach position 7, so the zeroed slots 3 to 6 are part of the reply;
        // they must show up on neither side.
        ack->cards_count = 8;
        ack->cards[0] = {.id = 1, .ptt_id = kKnownCard, .hp_max = 90, .hp_now = 80};
        ack->cards[1] = {.id = 777, .ptt_id = kKnownCard, .hp_max = 90, .hp_now = 80};
        ack->cards[2] = {.id = 778, .ptt_id = 99'999'999, .hp_max = 90, .hp_now = 80};
        ack->cards[7] = {.id = 900, .ptt_id = kOgre, .hp_max = 500, .hp_now = 500};
        // Every entry says round 1, yet the playback is expected to hold one item per entry. With
        // 0 rounds the reply has nothing to play.
        for (int i = 0; i < rounds; ++i)
            ack->skill_results[ack->results_count++] = {.round = 1, .caster_pos = 0, .skill_id = 1};
        return ack;
    }
};

TEST_F(BaalCombat, AFightAgainShowsItsOwnRoundsCardsAndPearls)
{
    giveCard(kKnownCard, 10, 3);
    proxy<RoundProxy>().m_baalTemplateId = kBaalKind;
    const int& ready = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    reply(*combat(3));
    reply(*combat(2));
    clearDefects(); // the unknown template is logged
    const auto& round = proxy<RoundProxy>();
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(round.m_roundList.size(), 2U) << "the second playback holds only its own rounds";
    ASSERT_EQ(round.m_selfCards.size(), 2U) << "the unknown template is left out";
    // The growth of 3 comes from the card given to the player above, since combat() sets none.
    EXPECT_EQ(round.m_selfCards[0]->m_growth, 3);
    EXPECT_EQ(round.m_selfCards[1]->m_growth, 0) << "a card the player does not own";
    ASSERT_EQ(round.m_enemyCards.size(), 1U);
    EXPECT_EQ(round.m_fightType, FightType::Baal);
    EXPECT_EQ(player().m_pkValue, 3);
    // Pearls add up over the two fights, 4 + 4 = 8, while the reward field holds those of the last
    // fight and m_pkValue is replaced, not summed.
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(3), 8);
    EXPECT_EQ(baals().m_rewardSpiritPearl, 4);

    reply(*combat(0));
    EXPECT_EQ(ready, 2) << "nothing to play";
    clearDefects();
}

TEST_F(BaalReplies, OnlyASuccessfulRewardAddsCardsAndItsTipIsOfTheRepliedBaal)
{
    auto& model = baals();
    BaalBriefInfo found = baalOf(1, 0), other = baalOf(2, 0);
    found.discoverer_rid = kActorId;
    found.round_num = 1;
    ombrel_kbr::setText(other.killer_name, "Nobody");
    other.discoverer_rid = kOther;
    model.addBaalToList(found);
    model.addBaalToList(other);
    const int& shows = count(ModuleNames::BAAL, Notify::SHOW_REWARD);
    const std::size_t cardsBefore = proxy<PlayerProxy>().cards().size();

    // Offers a card despite the error, so adding it would change the card count.
    GetBaalRewardAck refused{.result = -3, .baal_id = 1, .card_count = 1};
    refused.card_reward[0] = {.id = 50, .ptt_id = kKnownCard};
    reply(refused);
    clearDefects();
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), cardsBefore);
    EXPECT_EQ(shows, 0);

    // The player looked at Baal 1 last, but the reply is of Baal 2, another's, and the reward is another's.
    model.m_selectedBaalId = 1;
    // The count claims 9 cards but five are filled in, and exactly five may be added.
    GetBaalRewardAck taken{.baal_id = 2, .player_rid = kThird, .card_count = 9};
    for (int i = 0; i < 5; ++i)
        taken.card_reward[i] = {.id = 60U + i, .ptt_id = kKnownCard, .level = 30, .grow = 2};
    reply(taken);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(model.m_rewardCardIds.size(), 5U);
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), cardsBefore + 5);
    // The reply said level 30; the new card still starts at level 1.
    EXPECT_EQ(proxy<PlayerProxy>().getCardVO(60)->m_level, 1);
    EXPECT_EQ(model.m_rewardTip, tr("rewardTip5", "baal"));

    // Baal 1 was found by the player and the reward is the player's own, so the tip changes with
    // the reply's two ids.
    reply(GetBaalRewardAck{.baal_id = 1, .player_rid = kActorId});
    EXPECT_EQ(model.m_rewardTip, tr("rewardTip1", "baal"));
}

TEST_F(BaalReplies, TheFightDetailsOpenOnlyOnSuccess)
{
    const int& shows = count(ModuleNames::BAAL, Notify::SHOW_FIGHT_DETAIL);
    auto refused = std::make_unique<QueryOneBaalInfoAck>();
    refused->result = 7;
    reply(*refused);
    clearDefects();
    EXPECT_EQ(shows, 0);
    // A default reply has result 0, which is success.
    reply(*std::make_unique<QueryOneBaalInfoAck>());
    EXPECT_EQ(shows, 1);
}

TEST_F(BaalReplies, TheKillerHasARowOnlyWhenNeitherFinderNorParticipant)
{
    // The expected rows are the participants plus, at times, the killer; the finder gets no row of
    // their own.
    struct Case {
        std::uint64_t killer;
        std::vector<std::uint64_t> participants;
        std::size_t rows;
    };
    const std::vector<Case> cases{
        {0, {kOther}, 1},        // alive: nobody killed it
        {kActorId, {kOther}, 1}, // the finder
        {kOther, {kOther}, 1},   // a participant already listed
        {kThird, {kOther}, 2},   // someone else: a row at the bottom
        {kThird, {}, 1},
    };
    for (const Case& each : cases) {
        auto fight = std::make_unique<BaalFightInfo>();
        fight->discoverer_info.player_rid = kActorId;
        fight->killer_info.player_rid = each.killer;
        for (const std::uint64_t id : each.participants)
            fight->participator_list[fight->participator_count++].player_rid = id;
        // The rows point into the fight info, so it must outlive them.
        const auto rows = BaalFightDetailLayer::rowsOf(*fight);
        EXPECT_EQ(rows.size(), each.rows) << "killer " << each.killer;
        // True for the two kThird cases, 2 rows against 1 participant and 1 against 0; the extra
        // row must be the killer and stand last.
        if (rows.size() > each.participants.size()) {
            EXPECT_EQ(rows.back(), &fight->killer_info);
        }
    }
}

} // namespace
