#include "Fight/View/MixWarmUp.h"
#include "Battle.h"
#include "engine/render/Renderer.h"

#include <algorithm>

using namespace engine;

namespace {

using MixWarmUpTest = Battle;

int drawCalls()
{
    return Renderer::instance().statistics().drawCalls;
}

Image windowAsItIs()
{
    const Size frame = Director::instance().frameSize();
    return Renderer::instance().readWindow(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

TEST_F(MixWarmUpTest, DrawsEachMixOnceForAContextWithoutChangingAPixel)
{
    enter(Wave().duel());
    // The screen's own warm-up had the last context; a new one needs every mix again.
    createSurface();
    const Image before = shot();

    const int callsBefore = drawCalls();
    const auto warmUp = make<MixWarmUp>(*screen());
    warmUp->finishWithTheEntrance();
    run(1);
    // Four kinds plain and four through a slit, which also draws the slit; the cards' blur, grey and burn, and the
    // heroes' grey and burn, each at least once.
    EXPECT_GE(drawCalls() - callsBefore, 4 + 2 * 4 + 3 + 2);
    EXPECT_TRUE(std::ranges::equal(windowAsItIs().pixels(), before.pixels()));

    const int callsAfterFirst = drawCalls();
    const auto again = make<MixWarmUp>(*screen());
    again->finishWithTheEntrance();
    run(1);
    EXPECT_EQ(drawCalls(), callsAfterFirst);
}

} // namespace
