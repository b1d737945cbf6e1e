#pragma once

#include "mvc/Roles.h"

namespace qv_res {
struct ErrorConfig;
}

/// Where every error code ends, the server's and the client's own. The code's row in the error table says how it is
/// shown and what follows, which may be a log-out or the end of the client.
class DefaultErrorCMD : public mvc::Command {
public:
    static constexpr const char* NOTIFICATION = "serverAck_1001";

    /// 0 does nothing.
    static void defaultErrorExecute(int code);

    /// For the error that the server sends on its own.
    void execute(const mvc::Notification& notification) override;

private:
    void execute(int code);
    void show(const qv_res::ErrorConfig& error);
};
