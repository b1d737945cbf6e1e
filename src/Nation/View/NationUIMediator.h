#pragma once

#include "mvc/Roles.h"

class NationLayer;
class NationSelectLayer;

/// Opens the nation's page or the choice of a nation, and passes the nation replies on to whichever is open. It
/// knows each page weakly, so a page that has gone is simply not open.
class NationUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "NationUIMediator";

    NationUIMediator();

private:
    void showSelectNation();
    void showPublicNationInfo(const mvc::Notification& notification);
    void showNation();
    void refreshNationInfo();

    engine::Weak<NationLayer> m_nationLayer;
    engine::Weak<NationSelectLayer> m_selectLayer;
};
