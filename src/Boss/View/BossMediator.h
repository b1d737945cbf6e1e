#pragma once

#include "mvc/Roles.h"

class BossLayer;

/// Opens the boss's page and hands it the module's news while it is shown.
class BossMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "BossMediator";

    BossMediator();

    /// Opens a new page; `clearChecks` drops the buffs and auto-attack, as when it is opened from the activity hub.
    void _showBossLayer(bool clearChecks);

private:
    engine::Weak<BossLayer> m_page;
};

class BossRankLayer;

/// Opens the boss's ranking and hands it the ranking's replies while it is shown.
class BossRankMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "BossRankMediator";

    BossRankMediator();

    void _showBossRankLayer(int view);

private:
    engine::Weak<BossRankLayer> m_screen;
};
