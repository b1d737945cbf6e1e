#pragma once

#include "mvc/Roles.h"

/// Opens the home screen, unless it is open. The first visit of a new day fetches the daily data again.
class ShowHomeSceneCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Gathers the reminders of the home screen from the models of the features.
class UpdateHelperCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};
