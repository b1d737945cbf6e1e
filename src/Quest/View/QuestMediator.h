#pragma once

#include "mvc/Roles.h"

class QuestListLayer;
class QuestMapLayer;
class SweepsLayer;

/// Builds the screens of the story campaign, and passes notifications on to the one that is showing.
class QuestMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "QuestMediator";

    QuestMediator();

    engine::Ref<QuestListLayer> loadListLayer();
    static engine::Ref<QuestMapLayer> loadMapLayer();

    // Null while the screen is not there.
    QuestListLayer* listLayer() const { return m_screen; }
    SweepsLayer* sweepsLayer() const { return m_sweepsLayer; }

private:
    void _showSweepsLayer(const mvc::Notification& notification);

    engine::Weak<QuestListLayer> m_screen;
    engine::Weak<SweepsLayer> m_sweepsLayer;
};
