#pragma once

#include "NationFight/View/Component/GameMap.h"
#include "mvc/Roles.h"

class NationFightLayer;
class NationFightRankingLayer;
class NationKickListLayer;

/// Opens the war's screen, its ranking and its kick list, each as a scene of its own and each once at a time, and
/// passes the war's news on to whichever of them is open. It knows them weakly: one that has gone is not open.
class NationFightMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "NationFightMediator";

    NationFightMediator();

private:
    void showWar();
    void showKickList();
    void showRanking();
    /// As the last of the war's screens goes, the fog's disc and the plates kept go with it: no map needs them until
    /// the next entry.
    void letGoIfTheWarLeft();

    /// What the map of the field handed over as it left for the ranking or the kick list, for the map of the return.
    std::optional<KeptField> m_keptField;

    engine::Weak<NationKickListLayer> m_kickList;
    engine::Weak<NationFightLayer> m_war;
    engine::Weak<NationFightRankingLayer> m_ranking;
};
