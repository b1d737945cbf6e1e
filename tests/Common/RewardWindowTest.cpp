/*
 * Checks the reward window first as arithmetic, then on the stage. The row's geometry comes from
 * the static rowOf, which needs no window or scene, so its cases are plain numbers. The second
 * test opens a window of three cards at two window sizes, saves a picture, cuts it to one card and
 * closes it with a tap.
 */
#include "Common/UI/WindowRewardLayer.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The card widget is 504 points wide at scale 1, and a reward shows it at a quarter, 126 points, 20 apart.
TEST(RewardWindow, CardsStandAGapApartCentredAndShrinkWhenTheyDoNotFit)
{
    struct Case {
        std::size_t count;
        float width;
        float scale, firstX, step;
    };
    for (const auto& [count, width, scale, firstX, step] : {
             // One card stands at the centre, 510 / 2 = 255, and the step is 126 + 20 = 146 even
             // with nothing to step to. Three take 3 x 126 + 2 x 20 = 418 of the 510, so they keep
             // the scale, and the first centre is 255 - 146 = 109.
             Case{1, 510, 0.25f, 255, 146},
             Case{3, 510, 0.25f, 109, 146},
             // Three cards of (300 - 2 x 20) / 3 points.
             Case{3, 300, 260.f / 3 / 504, 130.f / 3, 260.f / 3 + 20},
         }) {
        const WindowRewardLayer::Row row = WindowRewardLayer::rowOf(count, width);
        EXPECT_FLOAT_EQ(row.scale, scale) << count << " in " << width;
        EXPECT_FLOAT_EQ(row.firstX, firstX) << count << " in " << width;
        EXPECT_FLOAT_EQ(row.step, step) << count << " in " << width;
    }
}

struct RewardWindowShown : GameTest, testing::WithParamInterface<Size> {
    RewardWindowShown() : GameTest(GetParam()) {}
};

constexpr int kPageBoy = 1001, kCinderImp = 2001;

TEST_P(RewardWindowShown, NamesEachCardItShowsAndClosesOnAnyTap)
{
    createSurface();
    const auto window = WindowRewardLayer::create();
    window->setCards(std::array{kPageBoy, kCinderImp, kPageBoy});
    window->setTips("Tap to go on");
    window->open();
    run(1);
    EXPECT_EQ(find<WindowRewardLayer>(), window.get());
    saveShot(fmt::format("reward_window_{}x{}.png", GetParam().width, GetParam().height));

    // A single card leaves the labels of the other two slots hidden.
    window->setCards(std::array{kCinderImp});
    const auto shownNames = [&] {
        int count = 0;
        for (int i = 1; i <= 3; ++i)
            count += named(*window, fmt::format("nameLabel{}", i))->isVisible();
        return count;
    };
    EXPECT_EQ(shownNames(), 1);
    tap(Vec2{10, 10});
    run(0.5f);
    EXPECT_FALSE(find<WindowRewardLayer>());
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardWindowShown, testing::Values(Size{768, 1024}, Size{720, 1280}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
