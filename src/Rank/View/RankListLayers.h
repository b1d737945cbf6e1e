#pragma once

// The arena's two lists of ranked players: the ranking of the player's nation from the top, ten at a time, and the
// players around the player's own rank.

#include "Common/UI/QCCTableView.h"
#include "Common/UI/ScrollBarLayer.h"

class RankLoadingItemLayer;

/// The ranking from rank 1, page after page. Every visit starts again from the top.
class RankListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr int kPageSize = 10;

    static engine::Ref<RankListLayer> create() { return engine::make<RankListLayer>(); }

    void setCellSize(engine::Size folded, engine::Size unfolded);
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar) { m_scrollBar = bar; }
    /// Takes in the page that has come.
    void refreshListData();
    QCCTableView* table() const { return m_table.get(); }

    void onEnter() override;
    void onExit() override;

    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfoldedSize; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    void loadExtraData();

    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Ref<RankLoadingItemLayer> m_loadingItem;
    int m_rowCount = 0;
    engine::Size m_cellSize, m_unfoldedSize;
};

/// The players around the player's own rank, asked for anew on each visit.
class MyRankListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static engine::Ref<MyRankListLayer> create() { return engine::make<MyRankListLayer>(); }

    void setCellSize(engine::Size folded, engine::Size unfolded);
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar) { m_scrollBar = bar; }
    /// The page's hint for an empty list.
    void setBlankTips(engine::Node* tips) { m_blankTips = tips; }
    void refreshListData();

    void onEnter() override;

    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfoldedSize; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override { return nullptr; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_blankTips;
    int m_rowCount = 0;
    engine::Size m_cellSize, m_unfoldedSize;
};

/// The list of a view of the arena page: a table of the given size, its rows 22 points apart.
engine::Ref<QCCTableView> makeArenaTable(engine::Layer& list, QCCTableViewDataSource& source,
                                         QCCTableViewDelegate& delegate, engine::Size size);
