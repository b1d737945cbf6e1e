/*
 * Tests the guard that lets one spending request out at a time. The fixture's buy sends through
 * the guard and raises a count at once, handing over an undo that puts the count back. The tests
 * then end the wait by a reply, a refusal, a time-out or the guard's own limit, and look at
 * whether the guard still waits, what the count shows and how many requests went out.
 */
#include "Common/UI/SpendGuard.h"
#include "net/service/NetRequest.h"
#include "proto/goods.h"
#include "support/GameTest.h"

using qv_proto::GoodsBuyAck;
using qv_proto::GoodsBuyReq;

namespace {

constexpr std::uint32_t kMallId = 12;
constexpr int kRefused = 10;

class SpendGuards : public GameTest {
protected:
    /// Buys one, and shows it ahead as the screens do: the count goes up at once, and a refusal takes it back.
    bool buy()
    {
        // Taken before sending, since the undo must restore the count as it stood before this
        // purchase.
        const int before = shown;
        const bool sent = guard->send<GoodsBuyReq, GoodsBuyAck>([] { return NetRequest::sendGoodsBuyReq(kMallId, 1); },
                                                                [this, before] { shown = before; });
        if (sent)
            ++shown;
        return sent;
    }

    std::unique_ptr<SpendGuard> guard = std::make_unique<SpendGuard>();
    int shown = 0;
};

TEST_F(SpendGuards, SendNothingOnASecondTapWhileTheReplyIsAwaited)
{
    EXPECT_TRUE(buy());
    EXPECT_FALSE(buy());
    EXPECT_FALSE(buy());

    EXPECT_EQ(sent<GoodsBuyReq>().size(), 1u);
    EXPECT_TRUE(guard->isWaiting());
    EXPECT_EQ(shown, 1);
}

TEST_F(SpendGuards, AreFreedByAReplyAnErrorCodeOrATimeOut)
{
    struct Case {
        const char* what;
        std::function<void(SpendGuards&)> end;
        int shownAfter; ///< what the screen shows once the wait is over
    };
    // Of these endings the error code alone runs the undo, taking the count from 1 back to 0.
    // After either time-out the 1 stays, as no answer has said that the purchase failed.
    const std::vector<Case> cases{
        {"a reply", [](auto&) { reply(GoodsBuyAck{.result = 0, .mall_id = kMallId}); }, 1},
        {"an error code", [](auto&) { reply(GoodsBuyAck{.result = kRefused, .mall_id = kMallId}); }, 0},
        {"the connection's time-out", [](auto&) { timeOut<GoodsBuyReq>(); }, 1},
        {"a wait of its own", [](auto& test) { test.run(SpendGuard::kOwnWaitSeconds + 0.1f); }, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A new guard and an empty request list for each case, so the two requests counted below
        // are its own: the first purchase and the one made once the wait is over.
        guard = std::make_unique<SpendGuard>();
        shown = 0;
        requests.clear();
        ASSERT_TRUE(buy());

        each.end(*this);
        clearDefects();
        EXPECT_FALSE(guard->isWaiting());
        EXPECT_EQ(shown, each.shownAfter);
        EXPECT_TRUE(buy());
        EXPECT_EQ(sent<GoodsBuyReq>().size(), 2u);
    }
}

TEST_F(SpendGuards, HearOnlyTheirOwnReply)
{
    ASSERT_TRUE(buy());
    reply(qv_proto::GoodsUseAck{.result = kRefused});
    timeOut<qv_proto::GoodsUseReq>();
    clearDefects();

    EXPECT_TRUE(guard->isWaiting());
    EXPECT_EQ(shown, 1);
}

TEST_F(SpendGuards, AreFreeAtOnceWhenTheConnectionRefusesTheRequest)
{
    refuseRequests = true;
    EXPECT_FALSE(buy());
    EXPECT_FALSE(guard->isWaiting());
    EXPECT_EQ(shown, 0);

    refuseRequests = false;
    EXPECT_TRUE(buy());
}

TEST_F(SpendGuards, LeaveNothingBehindWhenTheirScreenGoesWhileWaiting)
{
    const std::size_t withGuard = engine::Object::liveCount();
    ASSERT_TRUE(buy());
    ASSERT_GT(engine::Object::liveCount(), withGuard);

    guard.reset();
    // withGuard was counted before the purchase, with the guard alive. One less means that the
    // guard itself and whatever the wait had created are gone.
    EXPECT_EQ(engine::Object::liveCount(), withGuard - 1);
    reply(GoodsBuyAck{.result = kRefused, .mall_id = kMallId});
    run(SpendGuard::kOwnWaitSeconds + 0.1f);
    clearDefects();
    EXPECT_EQ(shown, 1);
}

TEST_F(SpendGuards, MayBeEndedByTheUndoThatARefusalRuns)
{
    const int before = shown;
    ASSERT_TRUE((guard->send<GoodsBuyReq, GoodsBuyAck>([] { return NetRequest::sendGoodsBuyReq(kMallId, 1); },
                                                       [this, before] {
                                                           shown = before;
                                                           // The guard is destroyed from inside a callback that
                                                           // it is running, so it must not touch its own
                                                           // members once the undo returns.
                                                           guard.reset();
                                                       })));
    reply(GoodsBuyAck{.result = kRefused, .mall_id = kMallId});
    clearDefects();
    EXPECT_EQ(guard, nullptr);
}

} // namespace
