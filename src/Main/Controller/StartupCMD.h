#pragma once

#include "mvc/Roles.h"

/// Registers what all modules share, and then has the modules wire themselves. It runs once.
class StartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
