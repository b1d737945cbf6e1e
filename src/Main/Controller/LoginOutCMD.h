#pragma once

#include "mvc/Roles.h"

/// Disconnects and empties every model, so that the next login starts clean. The sender shows the next screen.
class LoginOutCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};
