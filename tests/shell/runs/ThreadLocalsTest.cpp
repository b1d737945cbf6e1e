#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>
#include <vector>

namespace {

constexpr std::uintptr_t kPage = 4096;
/// How far into a page an old C library put a thread-local block, behind its size and start.
constexpr std::uintptr_t kBehindHeader = 16;
/// The size of chunk that the C library asks for a block of one `long`.
constexpr std::size_t kChunk = 16;
/// Enough chunks to hold many pages, so that two of them lie one after the other across the start of a page.
constexpr int kChunks = 2048;

const int kInTheProgram = 0;

/// The chunk that starts `kBehindHeader` bytes into a page, behind another of `chunks`; or none.
char* chunkBehindAnother(std::vector<char*> chunks)
{
    std::ranges::sort(chunks);
    const auto pair = std::ranges::adjacent_find(chunks, [](char* before, char* chunk) {
        return chunk - before == kChunk && reinterpret_cast<std::uintptr_t>(chunk) % kPage == kBehindHeader;
    });
    return pair == chunks.end() ? nullptr : pair[1];
}

/// Where the new thread's block lay, and the chunk laid out for it.
struct Placement {
    char* prepared = nullptr;
    long* block = nullptr;
};

// Each thread's block of a library loaded late is allocated where the thread first uses it. Laid out where the
// sanitizer once looked for its bounds, behind bytes that read as a range from the program's data into the heap, the
// block must be taken as it is: that range has no shadow that could be mapped, and the program would end there.
TEST(ThreadSanitizer, TakesNoBoundsFromTheBytesBeforeALateLibrarysThreadLocals)
{
#ifndef __SANITIZE_THREAD__
    GTEST_SKIP() << "only ThreadSanitizer reads the bytes before the block";
#endif
    void* library = dlopen(THREAD_LOCALS_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto count = reinterpret_cast<long* (*)()>(dlsym(library, "threadLocalCount"));
    ASSERT_NE(count, nullptr);

    Placement placement;
    std::thread([&] {
        std::vector<char*> chunks;
        chunks.reserve(kChunks);
        for (int i = 0; i < kChunks; ++i)
            chunks.push_back(static_cast<char*>(std::malloc(kChunk)));
        placement.prepared = chunkBehindAnother(chunks);
        if (placement.prepared) {
            const auto start = reinterpret_cast<std::uintptr_t>(&kInTheProgram);
            const std::array<std::uintptr_t, 2> sizeAndStart{
                reinterpret_cast<std::uintptr_t>(placement.prepared) - start, start};
            std::memcpy(placement.prepared - kChunk, sizeAndStart.data(), sizeof sizeAndStart);
            // Freed last, it is the next chunk of its size that this thread is given.
            std::erase(chunks, placement.prepared);
            std::free(placement.prepared);
            placement.block = count();
            ++*placement.block;
        }
        for (char* chunk : chunks)
            std::free(chunk);
    }).join();

    ASSERT_NE(placement.prepared, nullptr) << "no two chunks lay across the start of a page";
    EXPECT_EQ(static_cast<void*>(placement.block), static_cast<void*>(placement.prepared));
}

} // namespace
