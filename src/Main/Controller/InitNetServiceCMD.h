#pragma once

#include "mvc/Roles.h"

#include <optional>

class SocketService;

namespace Network {

struct Endpoint {
    std::string ip;
    std::uint16_t port = 0;
};

/// Resolves "host:port" through the system, which may block, and stores the address for the next time. Unless
/// `skipCache`, a stored address is used without a lookup.
std::optional<Endpoint> getIpPortByUrl(std::string_view hostPort, bool skipCache);

} // namespace Network

/// Connects to the selected server and sends the first login.
class InitNetServiceCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;

    /// Gives up an attempt that still waits for the gateway's address.
    static void cancel();
    /// The account login of the player's channel.
    static void sendLoginRequest();
    /// The login after a repair. A guest's has two steps: the first call sends the account login, and the call that
    /// its reply makes sends the quick login.
    static void sendQuackLoginRequest();

private:
    void cdnStatusChecker();
    void connectServer();
    static bool doConnect(SocketService& service, const std::string& hostPort, bool skipCache);
    static void failToConnect();
};
