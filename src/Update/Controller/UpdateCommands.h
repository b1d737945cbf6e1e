#pragma once

#include "mvc/Roles.h"

/// Puts an installed high-definition pack into use, at the start.
class CheckHDAvailableCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Loads the configuration, now that it is up to date, and hands over to the login.
class UpdateCompleteCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Fits the design resolution to the layouts of the high-definition pack.
class UpdateResolutionCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
