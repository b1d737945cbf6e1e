/*
 * Wires the client once the application has started. Button and layout settings come first, then
 * the shared proxies, then the commands that work on them, and last the notification that has the
 * modules add their own parts. The order matters, because each step relies on what the earlier
 * ones have registered or set.
 */
#include "Main/Controller/StartupCMD.h"

#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Controller/ModulesStartupCMD.h"
#include "Main/Controller/NetCommands.h"
#include "Main/Controller/PlayerCommands.h"
#include "Main/Controller/SceneCommands.h"
#include "Main/Model/CardInbornProxy.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "platform/StorePurchaseCommands.h"

namespace {

void addSharedProxies(mvc::Facade& core)
{
    core.addProxy<NetProxy>();
    core.addProxy<ConfigProxy>();
    core.addProxy<CardInbornProxy>();
    core.addProxy<PlayerProxy>();
    core.addProxy<EnemyProxy>();
    core.addProxy<HintProxy>();
}

void addCoreCommands(mvc::Facade& core)
{
    core.addCommand<ResetDesignResolutionCMD>(Notifications::RESET_DESIGN_RESOLUTION);
    core.addCommand<ModulesStartupCMD>(Notifications::MODULES_STARTUP);
    core.addCommand<ChangeSceneCMD>(Notifications::CHANGE_SCENE);
    core.addCommand<InitBGCMD>(Notifications::INIT_BG);

    addPlayerCommands(core);

    core.addCommand<DefaultErrorCMD>(DefaultErrorCMD::NOTIFICATION);
    addNetCommands(core);

    core.addCommand<StartPayIOSCMD>(Notifications::START_PAY_IOS);
    core.addCommand<PayIOSCompleteCMD>(Notifications::PAY_IOS_COMPLETE);
}

} // namespace

void StartupCMD::execute(const mvc::Notification&)
{
    engine::Button::settings().highlightTexture = "allinternal/common/BrightCurvesTex.png";
    engine::Button::settings().clickSound = "sound/tap.mp3";
    engine::Button::prepareHighlight();
    // `tr` is overloaded, so the lambda picks the form without format arguments and returns a copy
    // of the text.
    engine::LayoutReader::setTextSource(
        [](const std::string& key, const std::string& table) { return tr(key, table); });
    engine::logInfo("Game is startup");

    // The command unbinds itself, so a second APP_STARTUP would not register everything again.
    facade().removeCommand(Notifications::APP_STARTUP);
    addSharedProxies(facade());
    addCoreCommands(facade());
    // Only now is there a command for this notification: `addCoreCommands` has just bound
    // `ModulesStartupCMD` to it.
    sendNotification(Notifications::MODULES_STARTUP);
    engine::Director::instance().setDisplayStats(false);
}
