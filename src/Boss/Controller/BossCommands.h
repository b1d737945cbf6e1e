#pragma once

#include "mvc/Roles.h"

/// The result of a boss fight, in a popup over the battle.
class ShowBossResultCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
