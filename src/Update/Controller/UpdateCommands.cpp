/*
 * Carries the start from a finished update to the login: it puts an installed high-definition pack
 * into use, loads the configuration, and derives the design resolution. The resolution command
 * leaves its results in globals such as g_scale, g_sceneX and g_DRWidth. It settles the scene's
 * size first, because the scale, the offsets and the design resolution are all computed from it.
 */
#include "Update/Controller/UpdateCommands.h"

#include "Login/LoginNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "Update/Controller/HDUpdateManager.h"
#include "Update/Model/UpdateProxy.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace Global;

namespace {

constexpr int kHdWidth = 1536, kHdHeight = 2048;

/// Doubles the window until it is at least half as large as the scene, and centres the scene in it.
void centreScene(Size window)
{
    // A width or height of zero would stay zero however often it is doubled, and the loop would
    // not end.
    int width = std::max(static_cast<int>(window.width), 1), height = std::max(static_cast<int>(window.height), 1);
    for (g_sceneScale = 1; 2 * width < g_curWidth || 2 * height < g_curHeight; g_sceneScale /= 2) {
        width *= 2;
        height *= 2;
    }
    // A 1024 x 768 window with a 1536 x 2048 scene doubles once, to 2048 x 1536 at a scale of 0.5.
    // The offsets are then 256 and -256; a negative one means that the scene overhangs the window.
    g_sceneX = (width - g_curWidth) / 2;
    g_sceneY = (height - g_curHeight) / 2;
}

} // namespace

void CheckHDAvailableCMD::execute(const mvc::Notification&)
{
    if (UpdateProxy::equipSurportHD() && update::HDUpdateManager::checkHDAvalible())
        update::HDUpdateManager::setHDSetting();
}

void UpdateCompleteCMD::execute(const mvc::Notification&)
{
    logDebug("[UpdateModule] UpdateCompleteCMD::execute");
    proxy<ConfigProxy>().loadOverFrames([] { mvc::send(ModuleNames::LOGIN, LoginNotifications::INIT_LOGIN); });
}

void UpdateResolutionCMD::execute(const mvc::Notification&)
{
    logDebug("[UpdateModule] update Resolution!");
    if (UpdateProxy::isHd) {
        g_curWidth = kHdWidth;
        g_curHeight = kHdHeight;
    }
    g_scale = static_cast<float>(g_curWidth) / kHdWidth;

    Director& director = Director::instance();
    // Cross-multiplying compares the two aspect ratios without a division.
    if (g_deviceWidth * g_curHeight != g_deviceHeight * g_curWidth)
        centreScene(director.winSize());
    const bool isLetterboxed = g_sceneX != 0 || g_sceneY != 0;
    g_DRWidth = isLetterboxed ? static_cast<int>(g_deviceWidth / g_sceneScale) : g_curWidth;
    g_DRHeight = isLetterboxed ? static_cast<int>(g_deviceHeight / g_sceneScale) : g_curHeight;
    director.setDesignResolution({g_DRWidth, g_DRHeight});
    director.setSceneOffset({g_sceneX, g_sceneY});

    logDebug("[UpdateModule] Win size:{} x {}", g_deviceWidth, g_deviceHeight);
    logDebug("[UpdateModule] Resolution size:{} x {}", g_DRWidth, g_DRHeight);
    logDebug("[UpdateModule] Scene point:{} x {}", g_sceneX, g_sceneY);
}
