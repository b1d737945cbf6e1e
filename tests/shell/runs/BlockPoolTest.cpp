#include "shell/BlockPool.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using shell::BlockPool;
using shell::BlockPools;

constexpr std::size_t kBlockBytes = 68 * 1024;

/// How many of a block's pages the system holds for it.
std::size_t residentPages(const void* block)
{
    const std::size_t page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident((kBlockBytes + page - 1) / page);
    if (mincore(const_cast<void*>(block), kBlockBytes, resident.data()) != 0)
        return ~std::size_t{0};
    std::size_t count = 0;
    for (const unsigned char pageIn : resident)
        count += pageIn & 1;
    return count;
}

TEST(BlockPool, HandsOutDistinctAlignedBlocksUntilItIsOut)
{
    BlockPool pool(kBlockBytes, 4, 4);
    std::set<std::uintptr_t> blocks;
    for (int taken = 0; taken < 4; ++taken) {
        void* block = pool.take();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4096, 0u);
        std::memset(block, 0xab, kBlockBytes); // Each block is writable to its end.
        blocks.insert(reinterpret_cast<std::uintptr_t>(block));
    }
    EXPECT_EQ(blocks.size(), 4u);
    const auto [least, most] = std::pair(*blocks.begin(), *blocks.rbegin());
    EXPECT_GE(most - least, 3 * kBlockBytes) << "blocks must not overlap";
    EXPECT_EQ(pool.take(), nullptr);
    EXPECT_EQ(pool.counts().mostOut, 4u);
}

TEST(BlockPool, TakesBackOnlyItsOwnAndHandsThemOutAgainBeforeNewRoom)
{
    BlockPool pool(kBlockBytes, 8, 8);
    int onTheStack = 0;
    std::vector<char> onTheHeap(16);
    EXPECT_FALSE(pool.owns(&onTheStack)) << "nothing is the pool's before its first block";
    EXPECT_FALSE(pool.give(&onTheStack));

    void* first = pool.take();
    void* second = pool.take();
    EXPECT_FALSE(pool.give(onTheHeap.data()));
    EXPECT_FALSE(pool.owns(nullptr));
    EXPECT_TRUE(pool.owns(static_cast<char*>(second) + kBlockBytes - 1));

    // Whatever the order of freeing, the room that is reused is the room already written.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_TRUE(pool.give(first));
        EXPECT_TRUE(pool.give(second));
        second = pool.take();
        first = pool.take();
        EXPECT_NE(first, second);
    }
    EXPECT_EQ(pool.counts().mostOut, 2u);
}

TEST(BlockPool, KeepsThePagesOfAsManyBlocksAsItIsToldAndHandsThoseOutFirst)
{
    const std::size_t page = sysconf(_SC_PAGESIZE);
    BlockPool pool(kBlockBytes, 4, 2);
    std::vector<unsigned char*> blocks;
    for (int taken = 0; taken < 4; ++taken) {
        blocks.push_back(static_cast<unsigned char*>(pool.take()));
        std::memset(blocks.back(), 'a' + taken, kBlockBytes);
    }
    EXPECT_EQ(pool.counts().holding, 4u);
    EXPECT_EQ(pool.counts().out, 4u);
    for (auto* block : blocks)
        pool.give(block);
    EXPECT_EQ(pool.counts().out, 0u);
    // The first two to come back went beyond the two kept, and their pages went back to the system, every one.
    EXPECT_EQ(pool.counts().holding, 2u);
    EXPECT_EQ(pool.counts().emptied, 2u);
    EXPECT_EQ(residentPages(blocks[0]), 0u);
    EXPECT_EQ(residentPages(blocks[1]), 0u);
    EXPECT_EQ(residentPages(blocks[3]), kBlockBytes / page);

    const auto* kept = static_cast<unsigned char*>(pool.take());
    EXPECT_EQ(kept, blocks[3]);
    EXPECT_EQ(kept[page], 'd');
    EXPECT_EQ(pool.take(), blocks[2]);
    EXPECT_EQ(pool.counts().holding, 2u);

    // Then those whose pages went, which the system lends again cleared.
    const auto* emptied = static_cast<unsigned char*>(pool.take());
    EXPECT_EQ(emptied, blocks[1]);
    EXPECT_EQ(emptied[page - 1], 0);
    EXPECT_EQ(emptied[page], 0);
    EXPECT_EQ(emptied[kBlockBytes - 1], 0);
    EXPECT_EQ(pool.counts().holding, 3u);
    EXPECT_EQ(pool.counts().out, 3u);
    EXPECT_EQ(pool.counts().mostOut, 4u);
}

TEST(BlockPool, GivesBackThePagesOfWaitingBlocksBeyondWhatWasOutSinceTheCallBeforeLast)
{
    const std::size_t page = sysconf(_SC_PAGESIZE);
    BlockPool pool(kBlockBytes, 8, 8);
    std::vector<unsigned char*> blocks;
    const auto takeAndWrite = [&](int count) {
        blocks.clear();
        for (int taken = 0; taken < count; ++taken) {
            blocks.push_back(static_cast<unsigned char*>(pool.take()));
            std::memset(blocks.back(), 'a' + taken, kBlockBytes);
        }
    };
    const auto giveAll = [&] {
        for (auto* block : blocks)
            pool.give(block);
    };

    // A heavy while, then a light one that holds a block out over the next call.
    takeAndWrite(4);
    giveAll();
    EXPECT_EQ(pool.giveBackIdle(), 0u);
    takeAndWrite(1);
    EXPECT_EQ(pool.giveBackIdle(), 0u) << "the while before needed four";
    EXPECT_EQ(pool.counts().holding, 4u);
    auto* held = blocks.front();
    takeAndWrite(1);
    giveAll();
    // Two light whiles in a row: of the four, only the two that were out at once keep their pages.
    EXPECT_EQ(pool.giveBackIdle(), 2u);
    EXPECT_EQ(pool.counts().holding, 2u);
    EXPECT_EQ(pool.counts().emptied, 2u);
    EXPECT_EQ(held[page], 'a') << "a block that is out is not touched";
    pool.give(held);
    EXPECT_EQ(pool.giveBackIdle(), 0u);

    // The heavy use comes back: the blocks that kept their pages first, then those lent theirs again, cleared.
    int kept = 0;
    int cleared = 0;
    for (int taken = 0; taken < 4; ++taken) {
        const auto* block = static_cast<unsigned char*>(pool.take());
        ASSERT_NE(block, nullptr);
        if (block[page] != 0 || block[kBlockBytes - 1] != 0) {
            ++kept;
            continue;
        }
        ++cleared;
        EXPECT_EQ(block[page - 1], 0) << "the first page went back too";
    }
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(pool.counts().holding, 4u);
    EXPECT_EQ(pool.counts().mostOut, 4u);
}

TEST(BlockPool, HeldServesNoOtherThreadUntilReleased)
{
    BlockPool pool(kBlockBytes, 2, 2);
    pool.hold();
    std::atomic<bool> served{false};
    std::thread other([&] {
        pool.give(pool.take());
        served = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(served);
    pool.release();
    other.join();
    EXPECT_TRUE(served);
}

TEST(BlockPool, ServesThreadsAtOnceWithoutHandingOneBlockToTwo)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    // Half of them give their pages back as they come, which must be done before another thread is handed them.
    BlockPool pool(kBlockBytes, kThreads * 2, kThreads / 2);
    std::vector<std::thread> threads;
    std::atomic<int> clashes{0};
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([&pool, &clashes, thread] {
            constexpr std::size_t kLast = kBlockBytes / sizeof(int) - 1;
            for (int round = 0; round < kRounds; ++round) {
                auto* block = static_cast<int*>(pool.take());
                if (!block) {
                    ++clashes;
                    continue;
                }
                // Another thread that held the same block, or its pages given back, would change these marks.
                block[1] = block[kLast] = thread + 1;
                std::this_thread::yield();
                if (block[1] != thread + 1 || block[kLast] != thread + 1)
                    ++clashes;
                pool.give(block);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(clashes, 0);
    EXPECT_LE(pool.counts().mostOut, static_cast<std::size_t>(kThreads));
}

TEST(BlockPools, ServeOnlyTheDriversSizesEachFromItsOwnPool)
{
    BlockPools pools;
    struct Case {
        std::size_t bytes;
        std::size_t blockBytes; ///< 0 where the C library's heap serves it.
    };
    for (const auto [bytes, blockBytes] : {
             Case{1, 0},
             Case{64 * 1024 - 1, 0},
             Case{64 * 1024, BlockPools::kFrameBlockBytes},
             Case{65'552, BlockPools::kFrameBlockBytes}, // A frame's block of draws.
             Case{BlockPools::kFrameBlockBytes, BlockPools::kFrameBlockBytes},
             Case{BlockPools::kFrameBlockBytes + 1, BlockPools::kOwnMappingBytes},
             Case{100 * 1024, BlockPools::kOwnMappingBytes}, // A small picture's copy.
             Case{BlockPools::kOwnMappingBytes - 1, BlockPools::kOwnMappingBytes},
             Case{BlockPools::kOwnMappingBytes, 0},
             Case{1 << 20, 0},
         }) {
        void* block = pools.take(bytes);
        if (!blockBytes) {
            EXPECT_EQ(block, nullptr) << bytes;
            continue;
        }
        ASSERT_NE(block, nullptr) << bytes;
        BlockPool* owner = pools.owner(block);
        ASSERT_NE(owner, nullptr) << bytes;
        EXPECT_EQ(owner->blockBytes(), blockBytes) << bytes;
        EXPECT_EQ(pools.owner(static_cast<char*>(block) + blockBytes - 1), owner) << bytes;
        EXPECT_TRUE(owner->give(block));
    }
    int elsewhere = 0;
    EXPECT_EQ(pools.owner(&elsewhere), nullptr);
    EXPECT_EQ(pools.owner(nullptr), nullptr);
}

} // namespace
