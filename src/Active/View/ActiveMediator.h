#pragma once

#include "mvc/Roles.h"

class ActiveLayer;
class BathLayer;
class NationFightPaimingLayer;

/// Opens the activity hub, the bath house and the nation war's ranking as seen from the hub, and passes the models'
/// changes on to whichever is open. It knows each screen weakly, so a screen that has gone is simply not open.
class ActiveMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ActiveMediator";

    ActiveMediator();

private:
    /// Opens the hub unless it is shown, and then selects that page.
    void _showActiveLayer(std::optional<int> page = {});
    void _showBathLayer();
    void _showNationFightPaimingLayer();

    engine::Weak<ActiveLayer> m_activeLayer;
    engine::Weak<BathLayer> m_bathLayer;
    engine::Weak<NationFightPaimingLayer> m_paiming;
};
