/*
 * Opens the scroll synthesis screen and checks the ring of fragment icons, the requests its
 * buttons send, the flight of a gathered scroll and the protection display. The screen is opened
 * with a notification and shows what the tables and the equipment proxy hold, so recipes, held
 * fragments and running syntheses are set up before open(). Taps then send requests, and reply()
 * plays the server's part. A last suite repeats one layout check in several window shapes.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/ScrollSynthesisLayer.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/ListView.h"
#include "proto/goods.h"
#include "proto/scroll.h"
#include "res/equipment.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include <algorithm>
#include <cmath>

using namespace qv_proto;

namespace {

using Notify = EquipNotifications;
constexpr std::uint32_t kBrookRecipe = 301, kBrookScroll = 301;

class ScrollSynthesis : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }

    /// The Brook Scroll's recipe, with these fragments in its five slots; 0 is an empty one.
    static void brookNeeds(std::array<std::uint32_t, 5> fragments)
    {
        qv_res::EquipSynthesis recipe{.id = kBrookRecipe, .prod_id = kBrookScroll, .stone_cost = 150};
        // An empty slot still gets a count of 1, so it can be told from a filled one by its id of
        // 0 alone.
        for (std::size_t slot = 0; slot < fragments.size(); ++slot)
            recipe.synthesisMat[slot] = {.material1_id = fragments[slot], .material1_count = 1};
        addRows<qv_res::EquipSynthesis>({recipe});
    }

    ScrollSynthesisLayer& open()
    {
        notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS);
        auto* screen = find<ScrollSynthesisLayer>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Icons are found by tag, counted from 0. Gives null when the node is missing or the child
    // with that tag is of another type.
    static ScrollFragmentLayer* icon(ScrollSynthesisLayer& screen, int tag)
    {
        engine::Node* icons = named(screen, "fragmentsNode");
        return icons ? dynamic_cast<ScrollFragmentLayer*>(icons->childByTag(tag)) : nullptr;
    }

    /// The angle of an icon round the centre, in whole degrees from 0 to 359.
    static int angleOf(ScrollSynthesisLayer& screen, int tag)
    {
        const engine::Vec2 centre = named(screen, "centerNode")->position();
        const engine::Vec2 way = icon(screen, tag)->position() - centre;
        // atan2 gives -180 to 180 and the rounding removes float noise; the line below then turns
        // -30 into 330 and leaves 90 as it is.
        const int degrees = static_cast<int>(std::lround(std::atan2(way.y, way.x) * 180 / 3.14159265));
        return (degrees + 360) % 360;
    }
};

TEST_F(ScrollSynthesis, FragmentsSitEvenlyRoundTheScrollInTheOrderOfTheRecipe)
{
    // Angles run counter-clockwise from the right, so falling values go clockwise. Three icons
    // start at the top, 120 degrees apart: 90, 330, 210. Five also start at the top, 72 apart.
    // Four start at 135, 90 apart, and so form an upright square.
    const struct {
        std::array<std::uint32_t, 5> slots;
        std::vector<int> angles;
    } cases[] = {
        {{3011, 3012, 3013, 0, 0}, {90, 330, 210}},
        // Empty slots between them are passed over: icon k shows the k-th fragment.
        {{3011, 0, 3012, 0, 3013}, {90, 330, 210}},
        {{3011, 3012, 3013, 4011, 0}, {135, 45, 315, 225}},
        {{3011, 3012, 3013, 4011, 4012}, {90, 18, 306, 234, 162}},
    };
    for (const auto& [slots, angles] : cases) {
        brookNeeds(slots);
        ScrollSynthesisLayer& screen = open();
        std::vector<std::uint32_t> shown;
        // All the icons exist whatever the recipe holds; those beyond its fragments are hidden,
        // not missing.
        for (int tag = 0; tag < ScrollSynthesisLayer::kIcons; ++tag) {
            ScrollFragmentLayer* each = icon(screen, tag);
            ASSERT_NE(each, nullptr);
            EXPECT_EQ(each->isVisible(), tag < std::ssize(angles)) << tag;
            if (tag < std::ssize(angles)) {
                EXPECT_EQ(angleOf(screen, tag), angles[tag]) << tag;
                shown.push_back(each->fragment().material1_id);
            }
        }
        std::vector<std::uint32_t> expected;
        // Dropping the zeros turns {3011, 0, 3012, 0, 3013} into {3011, 3012, 3013}, so one
        // comparison checks both the order and the closing of the gaps.
        std::ranges::copy_if(slots, std::back_inserter(expected), [](std::uint32_t id) { return id != 0; });
        EXPECT_EQ(shown, expected);
        // The next case needs a screen built from its own recipe.
        leaveScreen();
    }
}

TEST_F(ScrollSynthesis, AFragmentHeldTooFewIsDarkenedByItsMaskAndOneHeldIsNot)
{
    brookNeeds({3011, 3012, 0, 0, 0});
    // One of 3012 is needed and one is held; of 3011, also needed once, there is none.
    model().addScroll(3012, 1);
    ScrollSynthesisLayer& screen = open();
    // Children are kept in drawing order; the icon is drawn inside its clip.
    const auto drawnOrder = [](engine::Node& layer, std::string_view name) {
        engine::Node* node = named(layer, name);
        // The named node may lie deeper, so this climbs to the direct child of the layer that
        // contains it. The place of that child among its siblings is then its drawing order.
        while (node && node->parent() != &layer)
            node = node->parent();
        const auto& children = layer.children();
        return std::ranges::find_if(children, [&](const auto& child) { return child.get() == node; }) -
               children.begin();
    };
    for (const auto& [tag, darkened] : {std::pair{0, true}, std::pair{1, false}}) {
        ScrollFragmentLayer& fragment = *icon(screen, tag);
        EXPECT_EQ(named(fragment, "circleMask")->isVisible(), darkened) << tag;
        // A mask drawn before the icon would be visible and yet darken nothing.
        EXPECT_GT(drawnOrder(fragment, "circleMask"), drawnOrder(fragment, "icon")) << tag;
    }
}

TEST_F(ScrollSynthesis, ARecipeWithoutFragmentsShowsNoIcon)
{
    brookNeeds({0, 0, 0, 0, 0});
    ScrollSynthesisLayer& screen = open();
    for (int tag = 0; tag < ScrollSynthesisLayer::kIcons; ++tag)
        EXPECT_FALSE(icon(screen, tag)->isVisible()) << tag;
}

TEST_F(ScrollSynthesis, ASynthesisAndAProtectionAreAskedForOnceUntilAnswered)
{
    // brookNeeds() is not called here, so the recipe of the sample tables applies, and one of each
    // of these fragments is put in the bag for it.
    for (const std::uint16_t fragment : {3011, 3012, 3013})
        model().addScroll(fragment, 1);
    open();
    tap("onEvolutionClick");
    tap("onEvolutionClick");
    ASSERT_EQ(sent<ScrollSynthesisReq>().size(), 1U);
    EXPECT_EQ(sent<ScrollSynthesisReq>()[0].recipe_id, kBrookRecipe);
    // A refusal is an answer too: it frees the button, and the third tap sends the second request.
    reply(ScrollSynthesisAck{.result = 3});
    clearDefects();
    run(0.1f);
    tap("onEvolutionClick");
    EXPECT_EQ(sent<ScrollSynthesisReq>().size(), 2U);

    tap("onProtectButtonClick");
    tap("onProtectButtonClick");
    ASSERT_EQ(sent<ActorFuncReq>().size(), 1U);
    // The same func_id comes back in the ActorFuncAck that lengthens a protection in a later test.
    EXPECT_EQ(sent<ActorFuncReq>()[0].func_id, 22);
    EXPECT_EQ(sent<ActorFuncReq>()[0].func_param2, 18);
}

TEST_F(ScrollSynthesis, AFinishedSynthesisIsGatheredOnceUntilAnswered)
{
    const auto now = static_cast<std::uint64_t>(engine::Clock::instance().now());
    // Ended a second ago, so the synthesis is waiting to be gathered as soon as the screen opens.
    model().pushScrollSynthesisInfo({.synth_id = 55, .recipe_id = kBrookRecipe, .end_time = now - 1});
    open();
    tap("onGatherClick");
    tap("onGatherClick");
    ASSERT_EQ(sent<GatherSynthesizedScrollReq>().size(), 1U);
    EXPECT_EQ(sent<GatherSynthesizedScrollReq>()[0].synth_id, 55U);
    // The reply names the product, not the synthesis; the model still has to add one whole scroll
    // and drop the entry of the recipe.
    reply(GatherSynthesizedScrollAck{.prod_id = kBrookScroll});
    run(1);
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 1);
    EXPECT_EQ(model().getScrollSynthesisInfo(kBrookRecipe), nullptr);
}

TEST_F(ScrollSynthesis, AGatheredScrollFliesToItsCellThoughTheCellsBeforeItAreOutOfSight)
{
    // Seven scrolls of three stars, more than the list shows at once; the last is chosen.
    constexpr std::uint32_t kFirstNew = 302, kLast = 307;
    std::vector<qv_res::ScrollData> scrolls;
    std::vector<qv_res::EquipSynthesis> recipes;
    // Ids 302 to 307 are six rows; with scroll 301 they make seven, so kLast stands at index 6.
    for (std::uint32_t id = kFirstNew; id <= kLast; ++id) {
        qv_res::ScrollData row{.ptt_id = id, .star = 3, .is_scroll = 1};
        std::ranges::copy(std::string_view("Test Scroll"), row.name);
        scrolls.push_back(row);
        qv_res::EquipSynthesis recipe{.id = id, .prod_id = id, .stone_cost = 1};
        recipe.synthesisMat[0] = {.material1_id = 3011, .material1_count = 1};
        recipes.push_back(recipe);
    }
    addRows<qv_res::ScrollData>(scrolls);
    addRows<qv_res::EquipSynthesis>(recipes);
    auto& screen = open();
    screen.showScroll(kLast);
    run(0.5f);
    clearDefects();
    auto* list = dynamic_cast<engine::ListView*>(named(screen, "listRect")->children().front().get());
    ASSERT_NE(list, nullptr);
    // The test needs this condition. While every cell is present, an index and a place among the
    // existing cells are the same number, and a mix-up of the two would go unnoticed.
    ASSERT_EQ(list->cellAtIndex(0), nullptr) << "the first cell should be out of sight";
    const engine::Node* cell = list->cellAtIndex(6);
    ASSERT_NE(cell, nullptr);
    // The centre of the cell, taken through world coordinates into those of the screen, because
    // the flyer is a child of the screen and its position is measured there.
    const engine::Vec2 target =
        screen.toLocal(cell->toWorld({cell->contentSize().width / 2, cell->contentSize().height / 2}));

    screen.startGatherAnim();
    // The flyer is the child added last, so it has to be fetched straight after the animation
    // starts.
    const engine::Node* flyer = screen.children().back();
    run(0.79f);
    clearDefects();
    EXPECT_LT((flyer->position() - target).length(), 20.f);
}

TEST_F(ScrollSynthesis, AProtectionShowsUntilItsEndAndOneEndingNowIsNone)
{
    const std::time_t now = engine::Clock::instance().now();
    // The end itself no longer counts as protected: with the end equal to now, no countdown is
    // shown.
    model().m_protectEndTime = now;
    open();
    EXPECT_FALSE(textOf("protectCountDownTxt"));
    EXPECT_TRUE(shows("Robbers may take your fragments"));

    // The 90 seconds are added to a protection ending now, so it runs to now + 90 and the 91
    // seconds below go past it.
    reply(ActorFuncAck{.func_id = 22, .result_param3 = 1, .property = {.rob_protection_time_inc = 90}});
    run(0.1f);
    EXPECT_TRUE(shows("Safe from robbers"));
    EXPECT_TRUE(textOf("protectCountDownTxt"));
    run(91);
    EXPECT_FALSE(textOf("protectCountDownTxt"));
    // When the time is up the end is set back to zero instead of staying as a moment in the past.
    EXPECT_EQ(model().m_protectEndTime, 0);
}

struct ScrollSynthesisWindows : GameTest, testing::WithParamInterface<engine::Size> {
    ScrollSynthesisWindows() : GameTest(GetParam()) {}

    // Searches depth first and returns the first label whose text contains the words, so part of a
    // longer line is enough. Gives null when no label below the root matches.
    static const engine::Label* labelShowing(const engine::Node& root, std::string_view text)
    {
        for (const engine::Node* child : root.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child);
                label && label->text().find(text) != std::string::npos)
                return label;
            if (const engine::Label* found = labelShowing(*child, text))
                return found;
        }
        return nullptr;
    }
};

// What a protection costs reads whole above the window's bottom edge, below the panel that offers it, in every shape.
TEST_P(ScrollSynthesisWindows, WhatAProtectionCostsReadsWithinTheWindowBelowItsPanel)
{
    notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS);
    run(0.5f);
    auto* screen = find<ScrollSynthesisLayer>();
    ASSERT_TRUE(screen);
    const engine::Label* line = labelShowing(*screen, "Protection lasts 4 hours");
    ASSERT_TRUE(line);
    const engine::Rect box = line->worldBox();
    EXPECT_GE(box.minY(), windowBox().minY());
    const engine::Node* panel = named(*screen, "protectCdNode");
    ASSERT_TRUE(panel);
    // Together with the check of the bottom edge this confines the line to free space: within the
    // window and clear of the panel.
    EXPECT_FALSE(panel->worldBox().intersects(box));
}

INSTANTIATE_TEST_SUITE_P(Windows, ScrollSynthesisWindows, windowShapes());

} // namespace
