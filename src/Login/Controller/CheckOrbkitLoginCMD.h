#pragma once

#include "mvc/Roles.h"

struct loginRet_;

/// Takes every login result of the platform SDK: a sign-in, the hourly check of a stored one, a refreshed token.
class CheckOrbkitLoginCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;

private:
    void signIn(const loginRet_& result);
    /// Of several errors within the delay only the last is shown.
    void delaySendErrorCMD(int code);
    void onDelaySend();

    int m_errorCode = 0;
};
