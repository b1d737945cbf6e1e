#pragma once

#include "mvc/Roles.h"

class QuestListLayer;
class QuestMapLayer;

/// Builds the screens of the story campaign, and passes notifications on to the one that is showing.
class QuestMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "QuestMediator";

    QuestMediator();

    engine::Ref<QuestListLayer> loadListLayer();
    static engine::Ref<QuestMapLayer> loadMapLayer();

    /// Null while the screen is not there.
    QuestListLayer* listLayer() const { return m_listLayer; }

private:
    void onList(std::string_view name, void (QuestListLayer::*method)());
    void onList(std::string_view name, std::function<void(QuestListLayer&, const mvc::Notification&)> handler);

    engine::Weak<QuestListLayer> m_listLayer;
};
