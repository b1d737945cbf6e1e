#pragma once

#include "mvc/Roles.h"

class EquipAdvanceLayer;
class EquipEvolutionLayer;
class ScrollSynthesisLayer;
class ScrollRobLayer;
class ScrollRobFightResultLayer;

/// Opens the development screens that are not lists, hands them their data and passes on to whichever is open what
/// the server's replies announce: the evolution page, the advance window, the scroll synthesis, the robbery and the
/// robbery fight's result. It also turns a scroll's "use" on the evolution page into the request.
class EquipEvolutionUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EquipEvolutionUIMediator";

    EquipEvolutionUIMediator();

private:
    void showEvolution(const mvc::Notification& notification);
    void useScroll(const mvc::Notification& notification);
    void showAdvance(const mvc::Notification& notification);
    void showSynthesis(const mvc::Notification& notification);
    void showRobbery(const mvc::Notification& notification);
    void showRobberyResult();
    void showTokens();

    engine::Weak<EquipEvolutionLayer> m_evolution;
    engine::Weak<EquipAdvanceLayer> m_advance;
    engine::Weak<ScrollSynthesisLayer> m_synthesis;
    engine::Weak<ScrollRobLayer> m_robbery;
    engine::Weak<ScrollRobFightResultLayer> m_result;
};
