#pragma once

#include "Quest/View/ScreenMediator.h"

class EliteQuestMapLayer;

/// Builds the elite campaign's screen, and passes notifications on to it.
class EliteQuestMediator : public ScreenMediator<EliteQuestMapLayer> {
public:
    static constexpr const char* NAME = "EliteQuestMediator";

    EliteQuestMediator();

    engine::Ref<EliteQuestMapLayer> loadMapLayer();
};
