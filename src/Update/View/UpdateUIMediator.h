#pragma once

#include "mvc/Roles.h"

/// Starts the updater, and shows the view that it asks for. The views poll the model for the rest.
class UpdateUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "UpdateUIMediator";

    UpdateUIMediator();

private:
    void showView();
};
