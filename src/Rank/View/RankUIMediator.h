#pragma once

#include "Common/UI/SpendGuard.h"
#include "mvc/Roles.h"

class PvpFightResultLayer;
class RankMainLayer;

/// Opens the arena, hands its lists their data, and sends the challenges, revenges and duels. A revenge or a duel goes
/// once until its answer, whichever of friends, mails or the arena asks for it.
class RankUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "RankUIMediator";

    RankUIMediator();

    RankMainLayer* mainPage() const;

private:
    void showRank();
    void showRankMain();
    void _onRankMainLayerExit();
    void showArenaList();
    void challenge(const mvc::Notification& notification);
    void setTactic(const mvc::Notification& notification);
    void showShaqi();

    engine::Weak<RankMainLayer> m_mainLayer;
    SpendGuard m_revenge, m_duel;
};

/// Shows the result of an arena fight once its playback has ended.
class PVPFihgtResultUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "PVPFihgtResultUIMediator";

    PVPFihgtResultUIMediator();

private:
    void showResult();

    engine::Weak<PvpFightResultLayer> m_result;
};
