/*
 * Sorts the result of a platform login by its flag: it signs in, asks for a fresh token or shows
 * an error after a delay. signIn copies the account and its tokens into LoginProxy, then refreshes
 * an existing connection and opens the choice of server if the player is not logged in yet. A flag
 * that no branch knows is only logged.
 */
#include "Login/Controller/CheckOrbkitLoginCMD.h"

#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/NetProxy.h"
#include "platform/QzPlatform.h"

namespace {

constexpr int kSignedIn = 0, kTokenRefreshed = 2005, kVeskoTokenExpired = 2007;
constexpr int kZaphAccessToken = 1, kZaphPayToken = 2, kVeskoAccessToken = 3, kVeskoRefreshToken = 5;
constexpr float kErrorDelay = 1;

struct Failure {
    int flag;
    int errorRow;
};
// Pairs a flag with the row of its message, so 2001 shows row 22008. Several flags may share a
// row.
constexpr Failure kFailures[] = {
    {1000, 22000}, {1001, 22004}, {1002, 22000}, {1003, 22003}, {1004, 22005},
    {1005, 22006}, {1006, 22001}, {1007, 22001}, {2000, 22007}, {2001, 22008},
    {2002, 22009}, {2003, 22010}, {2004, 22011}, {2006, 22011}, {2008, 22011},
};

/// Null for a kind of token that the platform does not use.
std::string* placeOfToken(LoginProxy& login, int platform, int type)
{
    if (platform == kPlatformVesko)
        return type == kVeskoAccessToken    ? &login.m_accessToken
               : type == kVeskoRefreshToken ? &login.m_refreshToken
                                            : nullptr;
    if (platform == kPlatformZaph)
        return type == kZaphAccessToken ? &login.m_accessToken : type == kZaphPayToken ? &login.m_payToken : nullptr;
    return nullptr;
}

void storeTokens(LoginProxy& login, const loginRet_& result)
{
    // Cleared first, so that a kind of token missing from this result is not left over from an
    // earlier sign-in.
    login.m_accessToken = login.m_refreshToken = login.m_payToken = {};
    login.m_tokenType = result.platform == kPlatformZaph ? kZaphAccessToken : 0;
    for (const TokenRet& token : result.token) {
        std::string* place = placeOfToken(login, result.platform, token.type);
        // A kind that the platform does not use is skipped and leaves the token type alone too.
        if (!place)
            continue;
        *place = token.value;
        if (result.platform == kPlatformVesko)
            login.m_tokenType = token.type;
    }
}

} // namespace

void CheckOrbkitLoginCMD::execute(const mvc::Notification& notification)
{
    const auto* result = notification.body<loginRet_>();
    if (!result)
        return;
    engine::logDebug("platform login: flag {}, platform {}", result->flag, result->platform);

    if (result->flag == kSignedIn || result->flag == kTokenRefreshed)
        signIn(*result);
    else if (result->flag == kVeskoTokenExpired)
        QzPlatform::instance().QzRefreshJyToken();
    else if (const auto* failure = std::ranges::find(kFailures, result->flag, &Failure::flag);
             failure != std::end(kFailures))
        delaySendErrorCMD(failure->errorRow);
}

void CheckOrbkitLoginCMD::signIn(const loginRet_& result)
{
    auto& login = proxy<LoginProxy>();
    login.m_loginPlatform = result.platform;
    login.m_openId = result.open_id;
    login.m_pf = result.pf;
    login.m_pfKey = result.pf_key;
    storeTokens(login, result);

    const auto& network = proxy<NetProxy>();
    // Comes after storeTokens, so that the connection finds the new token. Only Vesko fills in the
    // refresh token, so nothing is done here for Zaph. Before the first connection there may be no
    // service.
    if (!login.m_refreshToken.empty() && network.socketService())
        network.socketService()->refreshToken();
    // A stored login is also checked during play, when the choice of server must not come up.
    if (!network.m_loggedIn)
        sendNotification(LoginNotifications::SHOW_SELECT_SERVER_VIEW);
}

void CheckOrbkitLoginCMD::delaySendErrorCMD(int code)
{
    m_errorCode = code;
    scheduleOnce(&CheckOrbkitLoginCMD::onDelaySend, kErrorDelay);
}

void CheckOrbkitLoginCMD::onDelaySend()
{
    showServerError(m_errorCode);
    sendNotification(LoginNotifications::ORBKIT_LOGIN_CHECK_FAILED);
}
