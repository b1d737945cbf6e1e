#include "Equipment/Model/EquipmentProxy.h"
#include "support/GameTest.h"

namespace {

// Worked out by hand from the sample tables: an item may rise to level 20 at growth 0 and 10 more with each growth;
// at level L one of three stars sells for 60 + 15 (L - 1) stone and one of four for 80 + 20 (L - 1); advancing to
// growth 1 costs 1000 silver a star above two, to growth 2 twice that; a level L of blue (three-star) enhancement
// needs 10 L.
class Rules : public GameTest {};

TEST_F(Rules, MaximumLevelsFollowTheGrowthAndNeedAStarOfOneToSix)
{
    const std::array<std::array<int, 3>, 6> cases{
        {{0, 3, 20}, {2, 6, 40}, {4, 1, 60}, {0, 0, 0}, {1, 7, 0}, {3, 4, 50}}};
    for (const auto& [grow, star, level] : cases)
        EXPECT_EQ(EquipmentProxy::getEquipMaxLevel(grow, star), level) << grow << " " << star;
}

TEST_F(Rules, PricesOfASaleAndOfAnAdvance)
{
    EXPECT_EQ(EquipmentProxy::getEquipSellPrice(1, 3), 60);
    EXPECT_EQ(EquipmentProxy::getEquipSellPrice(10, 3), 195);
    EXPECT_EQ(EquipmentProxy::getEquipSellPrice(60, 4), 1260);
    EXPECT_EQ(EquipmentProxy::getEquipAdvanceConsume(3, 1), 1000);
    EXPECT_EQ(EquipmentProxy::getEquipAdvanceConsume(5, 2), 6000);
    EXPECT_EQ(EquipmentProxy::getEquipAdvanceConsume(4, 0), 0);
}

TEST_F(Rules, AnItemAdvancesAtItsTopLevelWithItsScrollsAndNeverBeyondGrowthFour)
{
    struct Case {
        int level, scroll, grow;
        bool advances;
    };
    for (const Case c : {Case{20, 1, 0, true}, Case{19, 1, 0, false}, Case{20, 0, 0, false}, Case{30, 2, 1, true},
                         Case{60, 9, 4, false}}) {
        const EquipVO equip{.level = c.level, .grow = c.grow, .scroll = c.scroll, .star = 3};
        EXPECT_EQ(EquipmentProxy::canAdvanceEquip(&equip), c.advances) << c.level << " " << c.scroll << " " << c.grow;
    }
}

TEST_F(Rules, StarsShownRiseWithGrowth)
{
    for (const auto& [grow, shown] : std::array<std::pair<int, int>, 5>{{{0, 3}, {1, 4}, {3, 4}, {4, 5}, {5, 3}}})
        EXPECT_EQ((EquipVO{.grow = grow, .star = 3}.getShowStar()), shown) << grow;
}

TEST_F(Rules, WhatIsStillNeededToReachALevelCountsTheExperienceHeld)
{
    EXPECT_EQ(EquipmentProxy::calcReachMaxLevelConsume(0, 1, 4, 3), 10 + 20 + 30);
    EXPECT_EQ(EquipmentProxy::calcReachMaxLevelConsume(15, 1, 4, 3), 45);
    EXPECT_EQ(EquipmentProxy::calcReachMaxLevelConsume(0, 4, 4, 3), 0);
}

} // namespace
