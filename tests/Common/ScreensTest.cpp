/*
 * Tests that the scenery behind the screens is drawn while some of it can be seen and left out
 * while a backdrop covers it. Each step changes the current screen by a notification, a move or
 * leaving it, then renders a frame through drawsTheScenery, which asks the scenery whether that
 * frame drew it.
 */
#include "Common/UI/GameScreen.h"
#include "Settings/SettingsNotifications.h"
#include "Settings/View/PictureLayer.h"
#include "Settings/View/SettingsPages.h"
#include "engine/scene/Director.h"
#include "support/GameTest.h"
#include "support/Scenery.h"

using namespace engine;

namespace {

class Screens : public GameTest {
protected:
    // The Director is one shared instance, so the view port is cleared here lest the next test
    // inherit this one's.
    ~Screens() override { Director::instance().initBackViewPort(nullptr); }

    bool drawsTheScenery()
    {
        return scenery->isDrawnBy([this] { shot(); });
    }

    Ref<Scenery> scenery = Scenery::shown();
};

TEST_F(Screens, TheSceneryIsLeftOutOnlyWhileAScreensBackdropFillsTheWindow)
{
    EXPECT_TRUE(drawsTheScenery());
    notify(ModuleNames::SETTINGS, SettingsNotifications::SHOW_SETTINGS);
    settle();
    ASSERT_TRUE(find<SettingsLayer>());
    EXPECT_FALSE(drawsTheScenery());

    // The next screen's backdrop takes over from the one before.
    notify(ModuleNames::SETTINGS, SettingsNotifications::SHOW_PICTURE);
    settle();
    ASSERT_TRUE(find<PictureLayer>());
    EXPECT_FALSE(drawsTheScenery());
    find<PictureLayer>()->setPositionX(100);
    EXPECT_TRUE(drawsTheScenery()) << "moved aside, it leaves the edge bare";
    find<PictureLayer>()->setPositionX(0);
    EXPECT_FALSE(drawsTheScenery());

    leaveScreen();
    EXPECT_TRUE(drawsTheScenery());
}

} // namespace
