#include "Common/UI/GameScreen.h"
#include "Settings/SettingsNotifications.h"
#include "Settings/View/PictureLayer.h"
#include "Settings/View/SettingsPages.h"
#include "engine/scene/Director.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

/// Stands for the scenery beside the scene, and counts the frames that draw it.
struct Scenery : Node {
    int draws = 0;
    void draw(Renderer& /*renderer*/, const Affine& /*toWorld*/) override { ++draws; }
};

class Screens : public GameTest {
protected:
    Screens() { Director::instance().initBackViewPort(scenery); }
    ~Screens() override { Director::instance().initBackViewPort(nullptr); }

    /// Whether a frame drew the scenery.
    bool drawsTheScenery()
    {
        const int before = scenery->draws;
        shot();
        return scenery->draws > before;
    }

    Ref<Scenery> scenery = make<Scenery>();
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
