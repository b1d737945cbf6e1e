/*
 * Checks how RankProxy digests the answers about the arena's ranking, season, cooldown and
 * opponents, and the static sums for scores, sections and bonus steps. The tests hand an answer to
 * the fixture's reply and then read the model, often with a counter on the notification that makes
 * the screens redraw. Several follow an accepted answer with a refused one, marked by a result
 * other than zero, to show that the earlier state survives. The paging tests set the expected next
 * start by hand, in place of the request that the screen would send.
 */
#include "Common/KbrResLoader/Config.h"
#include "Main/Notifications.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "engine/base/Clock.h"
#include "engine/text/Label.h"
#include "proto/arena.h"
#include "proto/nation.h"
#include "res/reward.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using testing::ElementsAre;

namespace {

using Notify = RankNotifications;

class ArenaReplies : public GameTest {
protected:
    static RankProxy& model() { return proxy<RankProxy>(); }
    static std::uint64_t now() { return static_cast<std::uint64_t>(engine::Clock::instance().now()); }

    static ActorRankInfo actor(std::uint64_t id) { return {.actor_id = id, .level = 10}; }

    static std::unique_ptr<ArenaRankListAck> page(std::uint64_t firstId, int count, std::uint32_t total)
    {
        // Ids run on from the first, so in these tests an actor's id is also his place: page(11,
        // 10, 25) holds places 11 to 20 of 25.
        auto ack = std::make_unique<ArenaRankListAck>();
        ack->total_count = total;
        ack->count = static_cast<std::uint8_t>(count);
        for (int i = 0; i < count; ++i)
            ack->actors[i] = actor(firstId + i);
        return ack;
    }

    static std::vector<std::uint64_t> ids(const std::vector<ActorRankInfo>& list)
    {
        std::vector<std::uint64_t> found;
        for (const auto& entry : list)
            found.push_back(entry.actor_id);
        return found;
    }
};

TEST(ArenaModel, ScoresRewardRowsAndBonusSteps)
{
    // The smallest forces still score 1, and the largest possible one stops at 2,000,000,000,
    // which fits an int. An index beyond the list, 7 or -3, must give a score too instead of
    // reading outside a table.
    const struct {
        std::uint64_t force;
        int index;
        int score;
    } scores[] = {{0, 0, 1},
                  {999, 0, 1},
                  {12345, 0, 14},
                  {1'000'000, 7, 1200},
                  {1'000'000, -3, 1200},
                  {UINT64_MAX, 2, 2'000'000'000}};
    for (const auto& [force, index, score] : scores) {
        ActorRankInfo opponent{};
        opponent.max_gs = force;
        EXPECT_EQ(RankProxy::getChanllengeScore(opponent, index), score) << force << " at " << index;
    }

    qv_res::RankRewardConf band{};
    band.rankStart = 11;
    band.rankStartEnd = 50;
    band.upRewardRank = 10;
    // A step is a full ten places above the band's end: (50 - 11) / 10 gives 3 and (50 - 25) / 10
    // gives 2. Ranks outside the band, 60 and 2, earn none.
    for (const auto& [rank, steps] : {std::pair{11, 3}, {25, 2}, {50, 0}, {60, 0}, {2, 0}})
        EXPECT_EQ(RankProxy::getCurrentRankUpInSection(rank, band), steps) << rank;
    // A step of zero places would be a division by zero, so it has to count as no steps.
    band.upRewardRank = 0;
    EXPECT_EQ(RankProxy::getCurrentRankUpInSection(25, band), 0);
}

TEST_F(ArenaReplies, SectionsAndTheirRewardRowsFollowTheTable)
{
    // Section 0 stands for no section: it is the answer for rank 0 and for a rank past the last
    // band.
    for (const auto& [rank, section] : {std::pair{1, 1}, {3, 3}, {10, 4}, {11, 5}, {5001, 10}, {100001, 0}, {0, 0}})
        EXPECT_EQ(RankProxy::getCurrentSection(rank), section) << rank;

    reply(QueryKingRewardAck{.king_cont_count = 7});
    EXPECT_EQ(model().getRankRewrdConfig(1)->id, 3);
    EXPECT_EQ(model().getRankRewrdConfig(10)->id, 14);
    // There is no section 11, so callers must be ready for a null row.
    EXPECT_EQ(model().getRankRewrdConfig(11), nullptr);
    // The answer for seven reigns came before these, so an index of 0 has to be set anew and not
    // merely left alone.
    for (const int reigns : {0, 5, 10}) {
        reply(QueryKingRewardAck{.king_cont_count = static_cast<std::uint16_t>(reigns)});
        EXPECT_EQ(model().kingRewardIndex, 0);
    }
}

TEST_F(ArenaReplies, ARankPageIsAppendedOnlyWhereTheListExpectsIt)
{
    const int& told = count(ModuleNames::RANK, Notify::RANK_LIST_DATA);
    reply(*page(1, 10, 25));
    EXPECT_EQ(model().rankList.size(), 10U);
    EXPECT_TRUE(model().rankListHasMore);

    // The same page again, before the list has asked for the next one, is a repeat.
    model().rankListNextStart = 11;
    reply(*page(11, 10, 25));
    // The list now holds 20 rows while the expected start is still 11, so the repeat does not fit
    // and is dropped.
    reply(*page(11, 10, 25));
    EXPECT_EQ(model().rankList.size(), 20U);
    EXPECT_EQ(model().rankList.back().actor_id, 20U);

    model().rankListNextStart = 21;
    // A page without entries ends the paging, although only 20 of the 25 announced have arrived.
    reply(*page(21, 0, 25));
    EXPECT_EQ(model().rankList.size(), 20U);
    EXPECT_FALSE(model().rankListHasMore);
    // Each of the four answers is told to the screens, the repeat and the empty page included.
    EXPECT_EQ(told, 4);
}

TEST_F(ArenaReplies, ARefusedRankPageAppendsNothingEndsThePagingAndStillRedraws)
{
    const int& told = count(ModuleNames::RANK, Notify::RANK_LIST_DATA);
    reply(*page(1, 10, 25));
    model().rankListNextStart = 11;
    // The refused page still carries ten entries, which must not reach the list.
    auto refused = page(11, 10, 25);
    refused->result = 7;
    reply(*refused);
    EXPECT_EQ(model().rankList.size(), 10U);
    EXPECT_FALSE(model().rankListHasMore);
    EXPECT_EQ(told, 2);
}

TEST_F(ArenaReplies, TheOwnRankListPlacesEachEntryByItsSlotInTheReply)
{
    auto ack = std::make_unique<ArenaActorQueryAck>();
    // The player stands at 120 in slot 2, so slot 0 is place 118 and slot 3 is 121. The entry with
    // id 0 in slot 1 is left out, but its place 119 stays taken.
    ack->pos = 120;
    ack->count = 5;
    for (const auto& [slot, id] : {std::pair{0, 11ULL}, {1, 0ULL}, {2, kActorId}, {3, 13ULL}, {4, 14ULL}})
        ack->actors[slot] = actor(id);
    reply(*ack);
    EXPECT_THAT(ids(model().myRankList), ElementsAre(11, kActorId, 13, 14));
    EXPECT_THAT(model().myRankListRanks, ElementsAre(118, 120, 121, 122));
    // The own row, the second of the list, reads the player's position.
    EXPECT_EQ(model().myRankListOffset, 118);
    EXPECT_EQ(model().myRankPos, 120U);

    // Without the player in it, the offset stays.
    ack->actors[2] = actor(12);
    reply(*ack);
    EXPECT_EQ(model().myRankListOffset, 118);
    // Without the player's own slot to count from, the places follow from the kept offset: 118 + 1
    // for the first row, up to 118 + 4.
    EXPECT_THAT(model().myRankListRanks, ElementsAre(119, 120, 121, 122));

    ack->result = 3;
    ack->count = 0;
    reply(*ack);
    // The refusal has a count of 0, yet the list from the answer before it stays.
    EXPECT_EQ(model().myRankList.size(), 4U);
}

TEST_F(ArenaReplies, TheSeasonOpensTheMainPageOnlyWhenTheArenaWasAskedFor)
{
    const int& opened = count(ModuleNames::RANK, Notify::SHOW_RANK_MAIN);
    ArenaSeasonQueryAck season{.season_end_time = 5000,
                               .score = 321,
                               .arena_cd_reset_cost_next_time = 40,
                               .arena_protection_time_left = 5'000'000'000ULL};
    model().showMainOnSeasonReply = true;
    reply(season);
    // The wish to open the page is used up by the first answer, so the second one only refreshes
    // the figures.
    reply(season);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model().score, 321);
    EXPECT_EQ(model().resetCdCost, 40);
    EXPECT_EQ(model().seasonEndTime, 5000U);
    // The time left is more than 32 bits can hold: cut to them, 5,000,000,000 would become
    // 705,032,704.
    EXPECT_EQ(model().protectEndTime, now() + 5'000'000'000ULL);

    season.result = 9;
    season.score = 1;
    reply(season);
    EXPECT_EQ(model().score, 321);
}

TEST_F(ArenaReplies, TheCombatReportAppliesOnlyWhatTheServerAccepted)
{
    reply(ArenaCombatResultReportAck{.score = 77, .arena_protection_time_left = 60});
    EXPECT_EQ(model().score, 77);
    EXPECT_EQ(model().protectEndTime, now() + 60);
    // Had this been applied, the protection would end at once, for it brings zero seconds left.
    reply(ArenaCombatResultReportAck{.result = 2, .score = 5, .arena_protection_time_left = 0});
    EXPECT_EQ(model().score, 77);
    EXPECT_EQ(model().protectEndTime, now() + 60);
}

TEST_F(ArenaReplies, ACooldownBoughtOffEndsNowAndSetsTheGold)
{
    const int& told = count(ModuleNames::RANK, Notify::ARENA_CD_RESET_SUCCESS);
    model().challengeCdEndTime = static_cast<std::uint32_t>(now() + 300);
    reply(ArenaCDResetAck{.arena_cd_reset_cost_next_time = 60, .cur_glod = 940});
    EXPECT_EQ(model().challengeCdEndTime, now());
    EXPECT_EQ(model().resetCdCost, 60);
    // The answer brings the gold that is left, which replaces the player's amount and is not
    // subtracted from it.
    EXPECT_EQ(player().m_gold, 940);
    EXPECT_EQ(told, 1);
}

TEST_F(ArenaReplies, TheOpponentsAreAskedForTwiceMoreThenTheTimeOutIsTold)
{
    reply(ArenaOpponentListAck{.curr_silver = 9'000'000'000, .arena_combat_remain_count = 4});
    EXPECT_EQ(player().m_silver, 9'000'000'000);
    EXPECT_EQ(model().remainChallengeCount, 4);

    const int& floated = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    // The first two time-outs send the request again, and the last two each float the message,
    // since the attempts are used up.
    for (int i = 0; i < 4; ++i)
        timeOut<ArenaOpponentListReq>();
    const auto asked = sent<ArenaOpponentListReq>();
    ASSERT_EQ(asked.size(), 2U);
    // A repeat must not ask for a fresh draw of opponents.
    EXPECT_EQ(asked[0].reset, 0);
    EXPECT_EQ(floated, 2);
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a failure floats in the green of a success";
}

} // namespace
