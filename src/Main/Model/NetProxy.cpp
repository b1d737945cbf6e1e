/*
 * Hands out the one socket service, closed and reset before each new connection, and answers that
 * service's questions as its owner: which login to send, whether there is a network, and how to
 * log in again.
 */
#include "Main/Model/NetProxy.h"

#include "Login/Model/LoginProxy.h"
#include "Main/Controller/InitNetServiceCMD.h"
#include "Main/Game.h"
#include "net/base/Settings.h"
#include "platform/Device.h"
#include "platform/PlatformAPI.h"
#include "platform/SdkResults.h"

using Kind = GatewayLogin::Kind;

namespace {

constexpr int kJyAccessToken = 3, kJyRefreshToken = 5;

// The login platform decides which id and token are sent, and for one platform the token type does
// too. An unmatched pair is logged and returned as Unsupported, so the caller has to look at the
// kind.
GatewayLogin platformSdkLogin(const LoginProxy& login)
{
    if (login.m_loginPlatform == kPlatformZaph)
        return {Kind::Zaph, login.m_openId, login.m_zaphAppId, login.m_accessToken};
    if (login.m_loginPlatform == kPlatformVesko && login.m_tokenType == kJyAccessToken)
        return {Kind::JyAccessToken, login.m_openId, login.m_jyAppId, login.m_accessToken};
    if (login.m_loginPlatform == kPlatformVesko && login.m_tokenType == kJyRefreshToken)
        return {Kind::JyRefreshToken, login.m_openId, login.m_jyAppId, login.m_refreshToken};
    engine::logError("no gateway login for login platform {} with token type {}", login.m_loginPlatform,
                     login.m_tokenType);
    return {Kind::Unsupported, login.m_openId};
}

} // namespace

SocketService& NetProxy::freshSocketService()
{
    // Closing comes first, so that a pending connect and an open reconnect box end before the
    // service is reset.
    disposeSocket();
    if (!m_socketService)
        m_socketService = engine::make<SocketService>(static_cast<SocketService::Owner&>(*this));
    m_socketService->reset();
    return *m_socketService;
}

void NetProxy::disposeSocket()
{
    // Runs even without a service, as a connect may be pending before the first one is made.
    InitNetServiceCMD::cancel();
    if (!m_socketService)
        return;
    m_socketService->close();
    // A repair that was under way has ended too, and its box would block the screen for good.
    mvc::core().sendNotification(Notifications::HIDE_RECONNECT_BOX);
}

GatewayLogin NetProxy::gatewayLogin() const
{
    const auto& platform = PlatformAPI::instance();
    const auto& login = proxy<LoginProxy>();
    // Tested before the platform, so a guest gets the guest login on every platform.
    if (platform.isGuestMode())
        return {Kind::Guest, login.m_openId};
    switch (platform.platformType()) {
    case PlatformType::Android:
    case PlatformType::IOS: return platformSdkLogin(login);
    case PlatformType::P91:
    case PlatformType::ITools: return {Kind::Guest, login.m_openId};
    case PlatformType::Xiaomi:
        return {Kind::Xiaomi, login.m_openId, net::settings().platform.storeAppId, login.m_sessionId};
    case PlatformType::Unknown: break;
    }
    engine::logError("can't support platform {}", static_cast<int>(platform.platformType()));
    return {Kind::Unsupported, login.m_openId};
}

bool NetProxy::hasNetwork() const
{
    return Network::checkNetwork() != 0;
}

void NetProxy::logInAgain()
{
    // Cleared before the request, so that the flag speaks only of the repair that starts here.
    m_accountLoginSent = false;
    InitNetServiceCMD::sendQuackLoginRequest();
}
