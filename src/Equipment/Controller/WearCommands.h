#pragma once

#include "mvc/Roles.h"

/// Fills the empty places of a team card with the best free equipment. Body: the team slot.
class AutoSetEquipmentsCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Takes one item off the card in the formation's selected slot. Body: the item's id.
class TakeOffEquipmentCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};
