#pragma once

#include "System/Model/GoodsAddInfo.h"
#include "mvc/Roles.h"

#include <optional>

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

    /// Shows what a treasure gave once the chapter screen that is being rebuilt has opened, or now.
    void showTreasureGains(const GoodsAddInfo& gains, bool afterRebuild);
    /// Called by the chapter screen when it has opened.
    void showPendingGains();

private:
    void _showSweepsLayer(const mvc::Notification& notification);

    engine::Weak<QuestListLayer> m_screen;
    engine::Weak<SweepsLayer> m_sweepsLayer;
    // A scene change closes every window, so what the treasure gave waits for the new screen.
    std::optional<GoodsAddInfo> m_pendingGains;
};
