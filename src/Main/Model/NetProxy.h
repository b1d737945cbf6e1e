#pragma once

#include "mvc/Roles.h"
#include "net/service/SocketService.h"

/// Owns the game connection, and tells it who the player is.
class NetProxy : public mvc::Proxy, private SocketService::Owner {
public:
    static constexpr const char* NAME = "NetProxy";

    /// Null until the first connect; from then on it is the same service for good.
    SocketService* socketService() const { return m_socketService; }
    /// The service, closed and rid of the last connection's requests.
    SocketService& freshSocketService();
    /// Ends the connection, if there is one.
    void disposeSocket();

    bool m_loggedIn = false;         ///< From the login's reply until log-out.
    bool m_payNeedsLogin = false;    ///< The payment service wants a new sign-in: the next re-login says so instead.
    bool m_skipDnsCache = false;     ///< Host names are looked up afresh, since a login has timed out.
    bool m_accountLoginSent = false; ///< Since the last repair began; a guest's quick login must follow one.

private:
    GatewayLogin gatewayLogin() const override;
    bool hasNetwork() const override;
    bool isLoggedIn() const override { return m_loggedIn; }
    void logInAgain() override;

    engine::Ref<SocketService> m_socketService;
};
