#pragma once

#include "mvc/Roles.h"

class EliteQuestMapLayer;

/// Builds the elite campaign's screen, and passes notifications on to it.
class EliteQuestMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EliteQuestMediator";

    EliteQuestMediator();

    engine::Ref<EliteQuestMapLayer> loadMapLayer();

private:
    engine::Weak<EliteQuestMapLayer> m_screen;
};
