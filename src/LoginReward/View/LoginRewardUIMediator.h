#pragma once

#include "mvc/Roles.h"

/// Opens the login reward's window, and keeps its button on the home screen up to date.
class LoginRewardUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "LoginRewardUIMediator";

    LoginRewardUIMediator();

private:
    void showReward();
};
