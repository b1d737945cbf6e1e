#pragma once

#include "support/GameTest.h"

#include <benchmark/benchmark.h>

/// The fixture GameTest outside a test. The client can be set up only once in a process, so the benchmarks of one
/// program share it.
class GameBench final : public GameTest {
public:
    static GameBench& instance()
    {
        // Never destroyed: at exit the client's singletons are gone before it.
        static auto* game = new GameBench;
        return *game;
    }

    using StageTest::createSurface;
    using StageTest::director;

private:
    GameBench() = default;
    void TestBody() override {}
};
