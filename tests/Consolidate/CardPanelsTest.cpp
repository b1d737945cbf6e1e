/*
 * Feeds three information panels with values and reads back, through their named nodes, which
 * marks are shown and which texts they carry. The panels come from one mediator and are filled
 * several times within a test, so the later checks also cover whether the former value's marks
 * were put out. Values outside the known tables are passed on purpose, and must light no place or
 * be refused.
 */
#include "Common/KbrResLoader/Config.h"
#include "Consolidate/View/CardInfoPanels.h"
#include "Consolidate/View/CardMediators.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"

namespace {

using namespace engine;

/// The places that a panel lights, as "x" and ".", in the order of their names.
std::string lit(Node& panel, std::string_view format, int first, int last)
{
    std::string places;
    for (int place = first; place <= last; ++place) {
        const Node* node = GameTest::named(panel, fmt::format(fmt::runtime(format), place));
        // A node that is not found counts as dark, just like a hidden one, so a wrong format gives
        // a row of dots and no error of its own.
        places += node && node->isVisible() ? 'x' : '.';
    }
    return places;
}

class CardPanels : public GameTest {
protected:
    static ConsolidataUIMediator& cards() { return mediator<ConsolidataUIMediator>(); }
};

struct SkillCase {
    int target, range;
    std::uint8_t selfRange;
    std::string_view places, reach;
    bool showsOneTarget;
};

TEST_F(CardPanels, ASkillLightsThePlacesThatItReaches)
{
    constexpr int kPattern = 103, kFront = 104, kBack = 105, kOther = 1;
    // The target decides how the range is read: range 3 lights all seven places for 103, but only
    // the middle one for 104. For the other target a selfRange of 105 or 106 names allies, and 0
    // falls back to one target.
    const SkillCase cases[] = {
        {kPattern, 3, 0, "xxxxxxx", "All enemies", false},
        {kPattern, 0, 0, "x.xx...", "The front and the centre", false},
        {kPattern, 8, 0, "..xxx..", "A row", false},
        {kPattern, 15, 0, "..xx..x", "The target and two neighbours", false},
        {kFront, 3, 0, "...x...", "One target", true},
        {kBack, 7, 0, "...x...", "One target", true},
        {kOther, 3, 105, ".......", "The weakest ally", true},
        {kOther, 3, 106, ".......", "The three weakest allies", true},
        {kOther, 3, 0, ".......", "One target", true},
        // Beyond the table of patterns.
        {kPattern, 16, 0, ".......", "One target", true},
        {kPattern, -1, 0, ".......", "One target", true},
    };
    CardSkillInfoLayer& panel = *cards().getCardSkillInfoLayer();
    for (const SkillCase& skill : cases) {
        SCOPED_TRACE(testing::Message() << "target " << skill.target << ", range " << skill.range);
        // The same panel takes every row, so the second row's "x.xx..." holds only if places 2, 5,
        // 6 and 7 go dark after the first.
        panel.setSkillData({.target = skill.target, .range = skill.range, .selfRange = skill.selfRange});
        EXPECT_EQ(lit(panel, "cell{}", 1, 7), skill.places);
        EXPECT_EQ(static_cast<Label*>(named(panel, "attactRangeLabel"))->text(), skill.reach);
        EXPECT_EQ(named(panel, "singleSkillIcon")->isVisible(), skill.showsOneTarget);
    }
}

TEST_F(CardPanels, AnElementNamesTheElementsThatItBeatsAndThatBeatIt)
{
    CardElementInfoLayer& panel = *cards().getCardElementInfoLayer();
    panel.setElement(quorvel::ELEM_WOOD);
    panel.open();
    EXPECT_TRUE(shows("Water"));
    EXPECT_TRUE(shows("Fire"));
    EXPECT_TRUE(shows("Deals 20% more damage to"));
    EXPECT_TRUE(named(panel, "currentGlow")->isVisible());

    // Gold and earth beat nothing, and an element beyond the five has no place on the wheel.
    for (const auto element : {quorvel::ELEM_GOLD, static_cast<quorvel::Element>(9)}) {
        panel.setElement(element);
        EXPECT_FALSE(named(panel, "relations")->isVisible());
        EXPECT_TRUE(named(panel, "noRelations")->isVisible());
    }
    // The loop ends on element 9, so this speaks of the unknown element alone and not of gold.
    EXPECT_FALSE(named(panel, "currentGlow")->isVisible());
    defects.clear();
}

TEST_F(CardPanels, ASchoolRatesEachStatisticWithUpToFourStars)
{
    CardProfInfoLayer& panel = *cards().getCardProflInfoLayer();
    const auto starsIn = [&](std::string_view row) {
        int shown = 0;
        for (const Node* star : named(panel, row)->children())
            shown += star->isVisible();
        return shown;
    };
    // Beasts: health 4, attack 2, defence 3, speed 1.
    ASSERT_TRUE(panel.setProfession(quorvel::YAO));
    EXPECT_EQ(starsIn("hpStarNode"), 4);
    EXPECT_EQ(starsIn("attackStarNode"), 2);
    EXPECT_EQ(starsIn("defenseStarNode"), 3);
    EXPECT_EQ(starsIn("speedStarNode"), 1);
    // This school has no health stars although the call succeeds, so the four that the beasts lit
    // must go out.
    ASSERT_TRUE(panel.setProfession(quorvel::JING));
    EXPECT_EQ(starsIn("hpStarNode"), 0);

    EXPECT_FALSE(panel.setProfession(static_cast<quorvel::Profession>(6))) << "the table has no such school";
    defects.clear();
}

} // namespace
