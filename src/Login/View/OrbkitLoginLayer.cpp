/*
 * Lets the player pick an account kind and starts the matching sign-in. A click stores the kind
 * and slides the button box down; only when the slide has ended does onMoveComplete read the
 * stored kind and act on it. Sliding the box back up is the way to return to the choice, and it
 * also cancels a sign-in whose slide is still running. The buttons shown depend on what
 * PlatformAPI and QzPlatform report.
 */
#include "Login/View/OrbkitLoginLayer.h"

#include "Common/UI/PopupLayer.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/PreloadLayers.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "platform/Device.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.3f;

void placeAt(Node* button, float widthShare)
{
    button->setPositionX(widthShare * Global::g_curWidth);
}

} // namespace

void OrbkitLoginLayer::bind(Binder& layout)
{
    layout.member("bg", m_bg);
    layout.member("buttonBox", m_buttonBox);
    layout.member("guestButton", m_guestButton);
    layout.member("zaphLoginButton", m_zaphLoginButton);
    layout.member("jyLoginButton", m_jyLoginButton);
    layout.member("commonLoginButton", m_commonLoginButton);
    layout.member("loginOutButton", m_loginOutButton);
    layout.selector("onGuestButton", [this] { choose(AccountKind::Guest); });
    layout.selector("onZaphLogin", [this] { choose(AccountKind::Channel); });
    layout.selector("onJyLogin", [this] { choose(AccountKind::Vesko); });
    layout.selector("onCommonLogin", [this] { choose(AccountKind::Channel); });
    layout.selector("onLoginOut", &OrbkitLoginLayer::onLoginOut);
}

void OrbkitLoginLayer::onEnter()
{
    Layer::onEnter();
    m_bg->showLogo();
    setKeypadEnabled(true);
    moveButton(false);
    arrangeButtons();
}

// With the platform SDK the zaph button always shows, alone or with the guest and jy buttons;
// without it only the common button does, and nothing is moved. Two visible buttons on a width of
// 1000 go to 300 and 700. Of three, the first is left where it stands.
void OrbkitLoginLayer::arrangeButtons()
{
    const PlatformAPI& platform = PlatformAPI::instance();
    const bool usesSdk = platform.usesPlatformSdk();
    m_commonLoginButton->setVisible(!usesSdk);
    m_guestButton->setVisible(usesSdk && platform.isCanGuestLogin());
    m_zaphLoginButton->setVisible(usesSdk);
    m_jyLoginButton->setVisible(usesSdk && QzPlatform::instance().QzIsPlatformInstalled(kPlatformVesko));

    std::vector<Button*> shown{m_guestButton, m_zaphLoginButton, m_jyLoginButton};
    std::erase_if(shown, [](Button* button) { return !button->isVisible(); });
    if (shown.size() == 1) {
        placeAt(shown[0], 0.5f);
    } else if (shown.size() == 2) {
        placeAt(shown[0], 0.3f);
        placeAt(shown[1], 0.7f);
    } else if (shown.size() == 3) {
        placeAt(shown[1], 0.449f);
        placeAt(shown[2], 0.747f);
    }
}

void OrbkitLoginLayer::moveButton(bool down)
{
    // Has to come first: it drops a slide in progress together with the call at its end, so a
    // second click cannot sign in twice and sliding up leaves no sign-in behind.
    m_buttonBox->stopAllActions();
    if (!down) {
        m_buttonBox->runAction(act::moveTo(kSlideSeconds, {}));
        return;
    }
    m_buttonBox->runAction(act::sequence({act::moveTo(kSlideSeconds, {0, -0.25f * Global::g_curHeight}),
                                          act::call(this, &OrbkitLoginLayer::onMoveComplete)}));
}

void OrbkitLoginLayer::choose(AccountKind kind)
{
    m_accountKind = kind;
    // Set on each choice, so that picking another kind after a guest attempt turns guest mode off
    // again.
    PlatformAPI::instance().setGuestMode(kind == AccountKind::Guest);
    moveButton(true);
}

void OrbkitLoginLayer::onLoginOut()
{
    PlatformAPI::instance().loginOut();
    moveButton(false);
}

void OrbkitLoginLayer::onMoveComplete()
{
    switch (m_accountKind) {
    case AccountKind::Guest:
        // A guest needs no platform sign-in: the encoded device id serves as the open id, and the
        // server screen follows directly. The other kinds hand over to their API, and the buttons
        // stay down until moveButton(false).
        proxy<LoginProxy>().m_openId = DeviceInfoCollector::getEncodeDeviceId();
        return mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_SERVER_VIEW);
    case AccountKind::Vesko: return OrbkitAPI::instance().loginWithVesko();
    case AccountKind::Channel: return PlatformAPI::instance().login();
    }
}

void OrbkitLoginLayer::onBackKey()
{
    if (!PopupLayer::isAnyOpen())
        PlatformAPI::instance().exit();
}
