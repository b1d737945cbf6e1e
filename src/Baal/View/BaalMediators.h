#pragma once

#include "mvc/Roles.h"

class BaalListLayer;
class BaalFightDetailLayer;

/// The way between the Baal list, the screen of one Baal, its fight details over the list and the reward window.
/// While the fight details are open the list stays, off the screen, so that it comes back as it was.
class BaalMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "BaalMediator";

    BaalMediator();

private:
    void showBaal(const mvc::Notification& notification);
    void showFightDetail(const mvc::Notification& notification);
    void showNewBaal(const mvc::Notification& notification);
    void showReward();

    engine::Weak<BaalListLayer> m_baalListLayer;
    engine::Weak<BaalFightDetailLayer> m_fightDetail;
};

/// The outcome of a Baal fight, once the server has told the Baal again.
class BaalFightResultMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "BaalFightResultMediator";

    BaalFightResultMediator();
};
