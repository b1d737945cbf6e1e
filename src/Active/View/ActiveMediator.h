#pragma once

#include "mvc/Roles.h"

class ActiveLayer;
class BathLayer;

/// Opens the activity hub and the bath house, and passes the models' changes on to whichever is open. It knows each
/// screen weakly, so a screen that has gone is simply not open. The nation war's score ranking, which the hub's nation
/// page also opens, is the nation war's own screen.
class ActiveMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ActiveMediator";

    ActiveMediator();

private:
    /// Opens the hub unless it is shown, and then selects that page.
    void showActiveLayer(std::optional<int> page = {});
    void showBathLayer();

    engine::Weak<ActiveLayer> m_activeLayer;
    engine::Weak<BathLayer> m_bathLayer;
};
