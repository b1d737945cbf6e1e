#pragma once

#include "mvc/Roles.h"

class ScrollSynthesisLayer;
class ScrollRobLayer;
class ScrollRobFightResultLayer;

/// Opens the development screens that are not lists, hands them their data and passes on to whichever is open what
/// the server's replies announce: the scroll synthesis, the robbery and the robbery fight's result.
class EquipEvolutionUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EquipEvolutionUIMediator";

    EquipEvolutionUIMediator();

private:
    void showSynthesis(const mvc::Notification& notification);
    void showRobbery(const mvc::Notification& notification);
    void showRobberyResult();
    void showTokens();

    engine::Weak<ScrollSynthesisLayer> m_synthesis;
    engine::Weak<ScrollRobLayer> m_robbery;
    engine::Weak<ScrollRobFightResultLayer> m_result;
};
