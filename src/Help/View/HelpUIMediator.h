#pragma once

#include "mvc/Roles.h"

/// Opens the help pages of the guild, the guild fight and the nation fight.
class HelpUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "HelpUIMediator";

    HelpUIMediator();
};
