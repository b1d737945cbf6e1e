/*
 * Drives the screens from the splash to the choice of the first card, then hands the player on to
 * home. The constructor ties login notifications to handlers, which either put up a new scene or
 * speak to a screen that is already up. Layers belong to their scenes; the mediator only watches
 * three of them through weak members. After INIT_LOGIN and after a request for the server screen,
 * half a second passes before the layer is built, so a message can arrive while its weak member is
 * still empty.
 */
#include "Login/View/LoginUIMediator.h"

#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/CreateRoleLayer.h"
#include "Login/View/OrbkitLoginLayer.h"
#include "Login/View/PreloadLayers.h"
#include "Login/View/SelectFirstCardLayer.h"
#include "Login/View/SelectServerLayer.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/render/TextureCache.h"
#include "net/directory/CldMsg.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace {

constexpr float kScreenDelay = 0.5f;
constexpr int kConfigNotLoaded = 22014;

/// Makes the layout the next scene. The stage holds it, so the caller gets only a plain pointer.
template <class Screen, class... Nested>
Screen* displayNewLayer(std::string_view file)
{
    const Ref<Screen> screen = readLayout<Screen, Nested...>(file);
    // The local reference ends with this function, so the scene has to take hold of the screen
    // before the plain pointer is handed out.
    changeScene(screen, file);
    return screen;
}

} // namespace

// The weak members are still empty while this runs; they are filled as screens are displayed.
LoginUIMediator::LoginUIMediator()
{
    on(LoginNotifications::SHOW_SPLASH, &LoginUIMediator::_showSplash);
    on(LoginNotifications::INIT_LOGIN,
       [this](auto&) { scheduleOnce(&LoginUIMediator::onDelayShowLogin, kScreenDelay); });
    on(LoginNotifications::LOGIN_SERVER, [](auto&) { mvc::core().sendNotification(Notifications::INIT_SERVER); });
    on(LoginNotifications::SHOW_LOGIN_VIEW, &LoginUIMediator::showLoginView);
    on(LoginNotifications::SHOW_SELECT_SERVER_VIEW, &LoginUIMediator::showSelectServerView);
    on(LoginNotifications::SHOW_CREATE_ROLE_VIEW, &LoginUIMediator::showCreateRoleView);
    on(LoginNotifications::OPEN_HOME, &LoginUIMediator::openHome);
    forward(LoginNotifications::GET_NEW_NAMES, m_createRoleLayer, &CreateRoleLayer::showRadName);
    on(LoginNotifications::SHOW_SELECT_CARD_VIEW, &LoginUIMediator::showSelectCardView);
    forward(LoginNotifications::ORBKIT_LOGIN_CHECK_FAILED, m_loginLayer,
            [](OrbkitLoginLayer& screen) { screen.moveButton(false); });
    on(LoginNotifications::HLOX_COMPLETE, &LoginUIMediator::onServerList);
}

void LoginUIMediator::_showSplash()
{
    const auto splash = make<SplashView>();
    changeScene(splash);
    // The logos are built only here, once the view is already on the stage.
    splash->show();
}

// The screen is asked for by notification, so it takes the same path as a later SHOW_LOGIN_VIEW,
// including the reuse of a screen that still exists.
void LoginUIMediator::onDelayShowLogin()
{
    sendNotification(LoginNotifications::SHOW_LOGIN_VIEW);
    PlatformAPI::instance().checkLogin();
}

void LoginUIMediator::showLoginView()
{
    mvc::core().sendNotification(SoundNotifications::PLAY_MUSIC_BY_PATH, "sound/bg_home.mp3");
    LoginProxy::SKIP_XOLOGIN = false;
    // A sign-in screen that is still alive is kept and only gets its buttons back. A new one
    // slides them into place itself in onEnter, so both branches end with the buttons up.
    if (m_loginLayer) {
        m_loginLayer->moveButton(false);
    } else {
        m_loginLayer =
            displayNewLayer<OrbkitLoginLayer, LoginPreloadBGLayer, RandomMessageLayer>("preload_orbkit_login.ccbi");
    }
    mvc::core().sendNotification(Notifications::INIT_BG);
}

void LoginUIMediator::showSelectServerView()
{
    if (!proxy<ConfigProxy>().isLoaded()) {
        logWarning("config no init. can't display select server view.");
        return showServerError(kConfigNotLoaded);
    }
    LoginChecker::instance().reStartCheck();
    scheduleOnce(&LoginUIMediator::onDelayServer, kScreenDelay);
}

void LoginUIMediator::onDelayServer()
{
    m_serverLayer =
        displayNewLayer<SelectServerLayer, LoginPreloadBGLayer, RandomMessageLayer>("login_select_server.ccbi");
    mvc::core().sendNotification(Notifications::INIT_BG);
}

void LoginUIMediator::onServerList(const mvc::Notification& notification)
{
    const auto* entries = notification.body<hlox_cs::DirTree>();
    // With no live server screen, or no entries, the message is dropped before LoginProxy is
    // touched.
    if (!m_serverLayer || !entries)
        return;
    proxy<LoginProxy>().addHLOXService(*entries);
    m_serverLayer->refreshListData();
}

void LoginUIMediator::showCreateRoleView()
{
    m_createRoleLayer = displayNewLayer<CreateRoleLayer>("login_create_role.ccbi");
}

void LoginUIMediator::showSelectCardView()
{
    // Its five large cards are read as it is built, beside what the sign-in's screens left.
    TextureCache::instance().letGoOfLongUnused();
    // The pointer is not kept, since no handler here speaks to this screen again.
    displayNewLayer<SelectFirstCardLayer>("login_select_card.ccbi");
}

void LoginUIMediator::openHome(const mvc::Notification& notification)
{
    NetRequest::sendSRGetInviteeRewardCountReq();
    NetRequest::sendSRGetInviterRewardCountReq();
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME, notification.number());
}
