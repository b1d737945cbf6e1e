/*
 * Opens the market page at three window shapes and checks from world boxes that the failure
 * warning neither runs off the bottom nor touches the three buttons.
 */
#include "Market/MarketNotifications.h"
#include "Market/View/MarketMediator.h"
#include "engine/scene/Director.h"
#include "proto/event.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

struct MarketScreens : GameTest, testing::WithParamInterface<Size> {
    MarketScreens() : GameTest(GetParam()) {}
};

// The warning that a break may fail reads whole above the window's bottom edge, below the buttons, in every shape.
TEST_P(MarketScreens, TheWarningUnderTheButtonsReadsWithinTheWindow)
{
    // The level and both group replies are in place before the page is asked for; run(1) then
    // gives it a second to come up.
    setLevel(12);
    reply(qv_proto::QueryBazarInfoAck{.group_id = 1});
    reply(qv_proto::QueryBazarInfoAck{.group_id = 2});
    notify(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    run(1);
    Node* screen = Director::instance().runningScene();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(shows("Each break may fail"));
    const Node* tips = named(*screen, "tips");
    ASSERT_TRUE(tips);
    const Rect line = tips->worldBox();
    const Rect shown = windowBox();
    // World y grows upwards, so the lower edges are compared: the warning's must not lie under the
    // window's.
    EXPECT_GE(line.minY(), shown.minY());
    for (const char* button : {"gatherBtn", "breakBtn", "startAutoBreakBtn"}) {
        const Node* found = named(*screen, button);
        ASSERT_TRUE(found) << button;
        EXPECT_FALSE(found->worldBox().intersects(line)) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MarketScreens, testing::Values(Size(768, 1024), Size(720, 1280), Size(640, 960)));

} // namespace
