#include "engine/scene/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/ThreadTime.h"
#include "support/Stage.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace {

/// The times that the heap was handed back to the system, in this program.
std::atomic<int> trims{0};

} // namespace

// Counted on the way to the C library's own, which the sanitizers' allocator leaves with nothing to do.
extern "C" int malloc_trim(std::size_t pad) noexcept
{
    ++trims;
    using Trim = int (*)(std::size_t);
    static const auto library = reinterpret_cast<Trim>(dlsym(RTLD_NEXT, "malloc_trim"));
    return library ? library(pad) : 0;
}

namespace engine {
namespace {

/// Takes twice what a frame may have spent, its drawing with it, to hand back memory too.
constexpr std::chrono::microseconds kSlowDrawing{1000};

struct SlowToDraw : Node {
    void draw(Renderer&, const Affine&) override
    {
        const auto start = threadTime();
        while (threadTime() - start < kSlowDrawing) {
        }
    }
};

struct HandingBack : StageTest {
    HandingBack() { Clock::instance().setStepped(Clock::instance().nowMs()); }

    /// Opens a scene that asked to hand back memory in a later frame, drawing each frame if `drawn`, and gives the
    /// frame after the opening in which the heap went back: 1 is the first.
    int frameThatHandsBack(Node* content, bool drawn)
    {
        createSurface();
        auto next = make<Scene>();
        next->addChild(content);
        director.handBackMemoryAfterNextChange();
        director.replaceScene(next);
        const int before = trims;
        for (int frame = 0; frame <= kFramesWatched; ++frame) {
            director.step(1.f / 60);
            if (trims != before)
                return frame;
            if (drawn)
                director.draw();
        }
        return -1;
    }

    static constexpr int kFramesWatched = 90;
};

TEST_F(HandingBack, UnderASteppedClockAFrameSoonAfterTheOpeningHandsBackIfNothingIsDrawn)
{
    // The first, unless the driver's letting go in it took the time.
    EXPECT_THAT(frameThatHandsBack(make<SlowToDraw>(), false), testing::AllOf(testing::Ge(1), testing::Le(2)));
}

TEST_F(HandingBack, UnderASteppedClockFramesWhoseDrawingTookTooLongLeaveItToTheLastFrameAllowed)
{
    // The stepped clock reads no time in the drawing, yet the frames took it.
    EXPECT_EQ(frameThatHandsBack(make<SlowToDraw>(), true), 60);
}

} // namespace
} // namespace engine
