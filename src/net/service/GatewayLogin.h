#pragma once

#include "net/connection/Api.h"

#include <string>

/// How the player signed in, which is what the gateway must be told.
struct GatewayLogin {
    enum class Kind {
        Guest, ///< also the 91 store and iTools, whose session the game server checks
        JyAccessToken,
        JyRefreshToken,
        Zaph,
        Xiaomi,
        Unsupported,
    };

    Kind kind = Kind::Guest;
    std::string openId;
    std::string appId;
    std::string token; ///< for Xiaomi, the store's session id
};

/// Makes a handle that is ready to be started for this login. It stops at the first failure, and logs it.
net::nolvar::Result setUpConnection(net::ConnectionHandle& handle, const GatewayLogin& login);
