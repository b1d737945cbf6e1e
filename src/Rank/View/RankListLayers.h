#pragma once

// The arena's two lists of ranked players: the ranking of the player's nation from the top, ten at a time, and the
// players around the player's own rank.

#include "Common/UI/RankTableLayer.h"

/// The ranking from rank 1, page after page. Every visit starts again from the top.
class RankListLayer : public PagedRankTableLayer {
public:
    static engine::Ref<RankListLayer> create() { return engine::make<RankListLayer>(); }

    /// Takes in the page that has come.
    void refreshListData();

    void onEnter() override;
    void onExit() override;

    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;

private:
    void askForPage(int start) override;
};

/// The players around the player's own rank, asked for anew on each visit.
class MyRankListLayer : public RankTableLayer {
public:
    static engine::Ref<MyRankListLayer> create() { return engine::make<MyRankListLayer>(); }

    void refreshListData();

    void onEnter() override;

    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
};
