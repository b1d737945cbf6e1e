#pragma once

// The lists of ranked players, whose rows unfold to show a team: a whole list that comes in one reply, and a ranking
// that comes page after page from the first place. Also the list of what the bands of a ranking earn.

#include "Common/UI/QCCTableView.h"
#include "Common/UI/ScrollBarLayer.h"

class RankLoadingItemLayer;

/// The gap between the rows of these lists.
inline constexpr float kRankRowGap = 22;

/// A list of ranked players with the page's scroll bar and its hint for an empty list. A feature's list derives from
/// it and makes the rows (`tableCellAtIndex`), whose rows may have gone from the model since the table counted them.
class RankTableLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void setCellSize(engine::Size folded, engine::Size unfolded);
    /// Makes the table, of the given size, its rows 22 points apart. Call it once, before the list goes on stage.
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar) { m_scrollBar = bar; }
    /// The page's hint for an empty list, which this shows and hides. It shows only while the list is on stage.
    void setBlankTips(engine::Node* tips) { m_blankTips = tips; }
    int rowCount() const { return m_rowCount; }
    QCCTableView* table() const { return m_table.get(); }

    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfoldedSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override { return nullptr; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void onExit() override;

protected:
    /// On a visit: the hint as the rows stand, the scroll bar in step, and the table at its top.
    void showFromTop();
    /// Shows these many rows afresh; the scroll bar only if there are any, the hint only if there are none.
    void showWhole(int rows);
    /// The hint when there are no rows, if the list is on stage.
    void showBlankTips();

    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_blankTips;
    int m_rowCount = 0;

private:
    engine::Size m_cellSize, m_unfoldedSize;
};

/// A ranking read page after page from the first place. Pulled past its end it shows the loading row and, a moment
/// later, asks for the page after the rows it has.
class PagedRankTableLayer : public RankTableLayer {
public:
    static constexpr int kPageSize = 10;

    /// Asks for the page after the rows it has.
    void loadNextPage();

    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;

protected:
    /// Takes in the rows that the model now holds: the first page after a visit, or a list that has shrunk, starts
    /// the table afresh; a later page is appended below the rows in sight. The loading row shows if `hasMore`, the
    /// hint if an answer brought no rows at all.
    void showPages(int rows, bool hasMore);
    /// Asks for the rows from place `start`, counted from 1.
    virtual void askForPage(int start) = 0;

private:
    engine::Ref<RankLoadingItemLayer> m_loadingItem;
};

/// The rewards of a ranking's bands, whose rows do not unfold, with the page's scroll bar, which shows while the list
/// is on stage. A feature's list derives from it and counts and makes the rows.
class RankRewardTableLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void setCellSize(engine::Size size) { m_cellSize = size; }
    /// Makes the table, of the given size, its rows 22 points apart. Call it once, before the list goes on stage.
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar) { m_scrollBar = bar; }
    QCCTableView* table() const { return m_table.get(); }

    void onEnter() override;

    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override { return nullptr; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

protected:
    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Size m_cellSize;
};

/// The table of such a list, which fills `list`: of the given size, its rows 22 points apart, with no loading row yet.
engine::Ref<QCCTableView> makeRankTable(engine::Layer& list, QCCTableViewDataSource& source,
                                        QCCTableViewDelegate& delegate, engine::Size size);
