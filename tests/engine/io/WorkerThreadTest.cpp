#include "engine/io/WorkerThread.h"
#include "engine/io/EngineThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Waits a while for `condition`, which the worker's thread makes true.
template <class Condition>
bool eventually(Condition condition)
{
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

struct Counts {
    std::atomic<int> begun = 0;
    int taken = 0; ///< on this thread, as the engine's
};

void runJobs(WorkerThread& worker, Counts& counts, int jobs)
{
    for (int job = 0; job < jobs; ++job)
        worker.run([&counts] { return ++counts.begun; }, [&counts](int) { ++counts.taken; });
}

/// The worker has begun `jobs` in all, and begins no more for a while.
testing::AssertionResult beginsAndStopsAt(const Counts& counts, int jobs)
{
    if (!eventually([&] { return counts.begun == jobs; }))
        return testing::AssertionFailure() << counts.begun << " begun, not " << jobs;
    std::this_thread::sleep_for(50ms);
    if (counts.begun != jobs)
        return testing::AssertionFailure() << counts.begun << " begun, past the bound of " << jobs;
    return testing::AssertionSuccess();
}

/// Every job done, and its result taken.
void finish(WorkerThread& worker)
{
    worker.waitUntilIdle();
    runHandedOverWork();
}

TEST(WorkerThread, BeginsNoJobWhileItsBoundOfResultsWaits)
{
    Counts counts;
    WorkerThread worker(2);
    runJobs(worker, counts, 5);

    EXPECT_TRUE(beginsAndStopsAt(counts, 2)) << "while two results waited";

    runHandedOverWork();
    EXPECT_EQ(counts.taken, 2);
    EXPECT_TRUE(beginsAndStopsAt(counts, 4));

    runHandedOverWork();
    ASSERT_TRUE(eventually([&] { return counts.begun == 5; }));
    finish(worker);
    EXPECT_EQ(counts.taken, 5);
}

// The engine's thread that waits for the worker takes no results meanwhile, so the bound gives way.
TEST(WorkerThread, WaitingUntilIdleFinishesEveryJobPastTheBound)
{
    Counts counts;
    WorkerThread worker(1);
    runJobs(worker, counts, 4);

    finish(worker);
    EXPECT_EQ(counts.begun, 4);
    EXPECT_EQ(counts.taken, 4);

    // The bound holds again afterwards.
    runJobs(worker, counts, 2);
    EXPECT_TRUE(beginsAndStopsAt(counts, 5));
    finish(worker);
    EXPECT_EQ(counts.taken, 6);
}

TEST(WorkerThread, GoesWithResultsStillWaiting)
{
    Counts counts;
    {
        WorkerThread worker(1);
        runJobs(worker, counts, 3);
        ASSERT_TRUE(eventually([&] { return counts.begun == 1; }));
    }
    EXPECT_EQ(counts.begun, 1);
    runHandedOverWork(); // the result that waited is taken after its worker has gone
    EXPECT_EQ(counts.taken, 1);
}

// A light result leaves room for more; a heavy one holds the worker back on its own.
TEST(WorkerThread, WeighsTheResultsThatWait)
{
    Counts counts;
    WorkerThread worker(10);
    for (const int weight : {3, 3, 3, 20, 1})
        worker.run([&counts] { return ++counts.begun; }, [&counts](int) { ++counts.taken; },
                   [weight](int) { return weight; });

    ASSERT_TRUE(eventually([&] { return counts.begun == 4; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(counts.begun, 4) << "began while 29 waited of 10";

    runHandedOverWork();
    ASSERT_TRUE(eventually([&] { return counts.begun == 5; }));
    finish(worker);
    EXPECT_EQ(counts.taken, 5);
}

} // namespace
} // namespace engine
