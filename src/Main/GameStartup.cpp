/*
 * Brings the client from a bare director to the first notification. It starts the network helpers,
 * works out from the window's size how much of the scene is visible, and passes the result to the
 * director and to the values in `Global`. Only then does it bind and send APP_STARTUP, from which
 * the rest of the wiring follows.
 */
#include "Main/GameStartup.h"

#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/FilterUtil.h"
#include "Main/Controller/StartupCMD.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/View/Mediators.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "net/base/Log.h"
#include "net/dns/CDNCache.h"
#include "platform/PlatformAPI.h"

using namespace Global;

namespace {

constexpr int kSceneWidth = 768;
constexpr int kSceneHeight = 1024;
/// Every window shows at least this much of the scene, and no more height than the most.
constexpr float kLeastWidth = 640;
constexpr float kLeastHeight = 960;
constexpr int kMostHeight = 1136;

bool hasSceneShape(int width, int height)
{
    // Cross-multiplying keeps the comparison exact in integers: 1536 x 2048 gives 1572864 on both
    // sides.
    return width * kSceneHeight == height * kSceneWidth;
}

/// What the updater has downloaded comes first, so that it wins over the package.
void addSearchPaths()
{
    const std::string downloads = AssetManagerHelper::instance().downloadDirectory();
    // Earlier paths win, so the 1536x2048 layouts are preferred to the 768x1024 ones. The list's
    // type is spelled out because strings and literals together would not let it be deduced.
    for (const std::string& path :
         std::initializer_list<std::string>{downloads, downloads + "/effects/", downloads + "/ccb/", "ccb/1536x2048/",
                                            "ccb/768x1024/", "ccb/", "effects/", "sound/"}) {
        engine::FileSystem::instance().addSearchPath(path);
        engine::logDebug("addSearchPath {}", path);
    }
}

// Keeps the window's proportions and picks the size in scene units. A 750 x 1334 window has a
// scale of 1.171875, which gives 640 x 1138, cut to 640 x 1136; the scene then lies at (-64, 56).
// A 1920 x 1080 window has a scale of 1.125 and gives 1706 x 960, with the scene at (469, -32).
void chooseDesignResolution()
{
    g_sceneScale = 1;
    g_DRWidth = kSceneWidth;
    g_DRHeight = kSceneHeight;
    if (!hasSceneShape(g_deviceWidth, g_deviceHeight)) {
        g_DRWidth = g_deviceWidth;
        g_DRHeight = g_deviceHeight;
        // Both sides must be at least 1, or doubling would never end. The division by `scale`
        // below cancels the doubling, so its lasting result is `g_sceneScale`: 320 x 480 doubles
        // once and leaves 0.5.
        while (2 * g_DRWidth < kSceneWidth || 2 * g_DRHeight < kSceneHeight) {
            g_sceneScale /= 2;
            g_DRWidth *= 2;
            g_DRHeight *= 2;
        }
        // The smaller ratio is the tighter side. Dividing by it brings that side to its least size
        // and leaves the other at or above its own.
        const float scale = std::min(g_DRWidth / kLeastWidth, g_DRHeight / kLeastHeight);
        engine::logDebug("scene scale : {:f}", scale);
        g_DRWidth = static_cast<int>(g_DRWidth / scale);
        g_DRHeight = std::min(static_cast<int>(g_DRHeight / scale), kMostHeight);
    }
    engine::logDebug("update andriod size");
    g_sceneX = (g_DRWidth - kSceneWidth) / 2;
    g_sceneY = (g_DRHeight - kSceneHeight) / 2;
}

void startNetwork()
{
    // A play script's journal takes every line, for what it looks for and for the end of the log that a failure shows,
    // but no one reads the packets' texts there: they are written where debug lines are shown, as `--verbose` asks.
    net::setLogSink([](std::string_view line) { engine::writeLog(engine::LogLevel::Debug, line); },
                    [] { return engine::logHeard(engine::LogLevel::Debug); },
                    [] { return engine::logShown(engine::LogLevel::Debug); });
    // The log sink is already set, so lines from these helpers reach the engine's log. Either
    // instance may be null and is then passed over.
    if (const auto directory = net::CDNCacheHLOX::getInstance())
        directory->start();
    if (const auto gateway = net::CDNCacheVORND::getInstance())
        gateway->start();
}

} // namespace

void GameStartup::startup()
{
    startNetwork();
    setPurgeSize();
    FilterUtil::preparePrograms();
    adaptedResolution();

    // The sizes must be set by now: `InitBGCMD`, for one, takes its sway from `g_curWidth`, which
    // is 0 until `adaptedResolution` has run.
    mvc::core().addMediator<MainUIMediator>();
    mvc::core().addCommand<StartupCMD>(Notifications::APP_STARTUP);
    mvc::core().sendNotification(Notifications::APP_STARTUP);
}

void GameStartup::setPurgeSize()
{
    constexpr float kSmallDeviceMegabytes = 20;
    if (PlatformAPI::instance().isIPAD1())
        engine::TextureCache::instance().setPurgeLimit(kSmallDeviceMegabytes);
}

void GameStartup::adaptedResolution()
{
    addSearchPaths();

    engine::Director& director = engine::Director::instance();
    const engine::Size window = director.frameSize();
    // A window without a usable size counts as 768 x 1024, which also keeps zeros out of the
    // doubling loop in `chooseDesignResolution`.
    const bool isUsable = window.width >= 1 && window.height >= 1;
    g_deviceWidth = isUsable ? static_cast<int>(window.width) : kSceneWidth;
    g_deviceHeight = isUsable ? static_cast<int>(window.height) : kSceneHeight;
    g_curWidth = kSceneWidth;
    g_curHeight = kSceneHeight;
    g_scale = 0.5f;
    chooseDesignResolution();

    director.setProjection(engine::Projection::Perspective);
    // The size and the offset belong together, since the offset centres the scene in exactly this
    // resolution.
    director.setDesignResolution({g_DRWidth, g_DRHeight});
    director.setSceneOffset({g_sceneX, g_sceneY});
    engine::logDebug("Win size:{} x {}", g_deviceWidth, g_deviceHeight);
    engine::logDebug("Resolution size:{:f} x {:f}", director.winSize().width, director.winSize().height);
    engine::logDebug("Scene point:{} x {}", g_sceneX, g_sceneY);
}
