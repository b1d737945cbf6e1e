#pragma once

#include "mvc/Roles.h"

/// Hands a request to the connection and gives its answer back to the sender; before the first connect the request is
/// dropped, and so not queued.
class SendRequestCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Answers the server's ping.
class PingReqCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Ends a re-login, of whichever channel, and asks for what may have changed while the link was down.
class QuackLoginAckCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// These two ask whether to try again or to go back to the server list.
class NoNetworkCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class SocketReConnectFailedCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// The gateway no longer accepts the player's token.
class NoneRecoverNetworkFailCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Registers all of these, and `InitNetServiceCMD`.
void addNetCommands(mvc::Facade& core);
