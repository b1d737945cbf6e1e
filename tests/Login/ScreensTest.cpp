#include "Login/View/LoginUIMediator.h"
#include "Login/View/PreloadLayers.h"
#include "engine/scene/Director.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

struct LoginScreens : GameTest, testing::WithParamInterface<Size> {
    LoginScreens() : GameTest(GetParam()) { mvc::facade(ModuleNames::LOGIN).addMediator<LoginUIMediator>(); }
};

// The rotating tips line runs along the window's bottom, below the buttons that sign in, in every window shape.
TEST_P(LoginScreens, TheTipsLineStandsInTheWindowBelowTheSignInButtons)
{
    mvc::facade(ModuleNames::LOGIN).sendNotification("showLoginView");
    run(2);
    Node* screen = Director::instance().runningScene();
    ASSERT_TRUE(screen);
    const auto* tips = find<RandomMessageLayer>();
    ASSERT_TRUE(tips);
    const Rect line = tips->worldBox();
    const Rect shown = windowBox();
    EXPECT_GE(line.minY(), shown.minY());
    // Which of them show depends on the platform; none lies under the line.
    for (const char* button : {"guestButton", "zaphLoginButton", "jyLoginButton", "commonLoginButton"}) {
        const Node* found = named(*screen, button);
        ASSERT_TRUE(found) << button;
        const Rect box = found->worldBox();
        EXPECT_FALSE(box.intersects(line)) << button;
        EXPECT_GE(box.minY(), shown.minY()) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LoginScreens, testing::Values(Size(768, 1024), Size(720, 1280), Size(640, 960)));

} // namespace
