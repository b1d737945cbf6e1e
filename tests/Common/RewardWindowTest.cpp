#include "Common/UI/WindowRewardLayer.h"

#include <gtest/gtest.h>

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

} // namespace
