#pragma once

#include "Common/UI/PagedListView.h"

namespace engine {
class Label;
}

/// The loading row of the rank lists: the arena's, the daily ranking's, the world boss's and the team fight's
/// invitations. It invites the player to pull for the next page, and shows that one is coming while it is fetched.
class RankLoadingItemLayer : public QCCTableViewLoadingItem {
public:
    void setState(bool loading) override;

    void bind(engine::Binder& layout) override;
    /// A row that comes on stage again starts as an invitation.
    void onEnter() override;

private:
    engine::Ref<engine::Node> m_loadingNode;
    engine::Ref<engine::Label> m_dragTips;
};

/// Reads "ranking_loading_item.ccbi"; null, after a log line, if that fails.
engine::Ref<RankLoadingItemLayer> createRankLoadingItemLayer();
