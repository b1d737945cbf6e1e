/*
 * Checks how ranking pages and the answers to likes and despises change the cached ranking, the
 * gold and the notifications sent out. Pages come from page(), whose rows start at 3 up and 1 down
 * with ids counting from firstId. The model's currentType and pageIndex are set by hand before a
 * reply, as they decide how the page is taken in.
 */
#include "DailyRank/DailyRankNotifications.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Home/View/HomePlayerPanel.h"
#include "proto/daily_rank.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Notify = DailyRankNotifications;

class DailyRank : public GameTest {
protected:
    static DailyRankProxy& model() { return proxy<DailyRankProxy>(); }

    static std::unique_ptr<DailyRankListAck> page(int type, int count, int total, std::uint64_t firstId = 1)
    {
        auto ack = std::make_unique<DailyRankListAck>();
        ack->rank_type = static_cast<std::int8_t>(type);
        ack->total_count = total;
        ack->self_pos = 4;
        ack->count = static_cast<std::uint8_t>(count);
        for (int i = 0; i < count; ++i)
            ack->rank[i] = {.actor_id = firstId + i, .up = 3, .down = 1};
        return ack;
    }
};

TEST_F(DailyRank, PagesAreCountedAgainstTheTotal)
{
    const int& told = count(ModuleNames::DAILY_RANK, Notify::DAILY_RANK_LIST_DATA);
    model().currentType = 0;
    // Ten rows a page against a total of 25: 10 and 20 leave more to come, 30 does not.
    for (const auto& [pageIndex, more] : {std::pair{0, true}, {1, true}, {2, false}}) {
        model().pageIndex = pageIndex;
        reply(*page(0, 10, 25));
        EXPECT_EQ(model().hasMorePages, more) << pageIndex;
    }
    // Rows are kept as they come: the ids 1 to 10 repeat on each page, and none is merged or cut
    // at the total.
    EXPECT_EQ(model().elements.size(), 30U);
    reply(*page(0, 0, 25));
    EXPECT_FALSE(model().hasMorePages);
    EXPECT_EQ(told, 4);
}

TEST_F(DailyRank, ALatePageOfAnotherRankingIsDroppedAndEmptySlotsAreSkipped)
{
    const int& told = count(ModuleNames::DAILY_RANK, Notify::DAILY_RANK_LIST_DATA);
    model().currentType = 1;
    reply(*page(1, 10, 10));
    auto other = page(2, 3, 3, 50);
    // Ids 50, 51 and 52 with the middle one emptied, so 52 becomes the second element.
    other->rank[1].actor_id = 0;
    other->self_pos = -1;
    reply(*other);
    EXPECT_EQ(model().elements.size(), 10U);
    EXPECT_EQ(told, 1);

    // With no ranking asked for, as once the page has closed, a page of any kind starts the cache afresh.
    model().currentType = -1;
    model().pageIndex = 3;
    reply(*other);
    ASSERT_EQ(model().elements.size(), 2U);
    EXPECT_EQ(model().elements[1].actor_id, 52U);
    EXPECT_EQ(model().selfPos, -1);
    EXPECT_EQ(model().pageIndex, 0);
}

TEST_F(DailyRank, ARefusedPageChangesNothingAndTellsNothing)
{
    model().currentType = 0;
    reply(*page(0, 10, 25));
    // Counting begins here, after the first page, so 0 means that the refused page told nothing.
    const int& told = count(ModuleNames::DAILY_RANK, Notify::DAILY_RANK_LIST_DATA);
    auto refused = page(3, 10, 25, 100);
    refused->result = 5;
    reply(*refused);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(model().elements.size(), 10U);
    EXPECT_EQ(model().selfPos, 4);
    EXPECT_EQ(model().currentType, 0);
}

TEST_F(DailyRank, TheAnswerToALikeSetsTheGoldOrTakesTheLikeBack)
{
    model().currentType = 0;
    reply(*page(0, 2, 2));
    player().m_gold = 50;
    reply(DailyRankViewerOpAck{.op_type = 0, .target_rid = 2, .gold_cost = 1, .gold = 49});
    EXPECT_EQ(player().m_gold, 49);

    // The rows showed a despise and a like and took the gold off ahead of the answers; the refusal of the first
    // names nothing.
    model().showOpinion(1, 1);
    model().showOpinion(2, 0);
    EXPECT_EQ(model().elements[0].down, 2U);
    HomePlayerPanel::Gold = 38;
    const int& refused = count(ModuleNames::DAILY_RANK, Notify::DAILY_RANK_OPINION_REFUSED);
    // The refusal carries no target, so it is matched to the opinion shown first: the despise is
    // taken back, 2 to 1, and the panel's 38 returns to the player's 49, while the like goes on
    // waiting.
    reply(DailyRankViewerOpAck{.ret = 10});
    EXPECT_EQ(model().elements[0].down, 1U);
    EXPECT_EQ(model().elements[0].up, 3U);
    EXPECT_EQ(HomePlayerPanel::Gold, 49);
    EXPECT_EQ(player().m_gold, 49);
    EXPECT_EQ(refused, 1);
    reply(DailyRankViewerOpAck{.op_type = 0, .target_rid = 2, .gold_cost = 1, .gold = 48});
    // 3 + 1 from showOpinion; the answer itself adds no second like.
    EXPECT_EQ(model().elements[1].up, 4U);
}

} // namespace
