#pragma once

#include "Common/UI/PagedListView.h"

class QCCTableView;

enum class FoldState { Folded, Unfolded };

/// A row that can open. What it shows only then lies below its origin.
class QCCTableViewCell : public engine::TableViewCell {
public:
    FoldState foldState() const { return m_foldState; }
    void setFoldState(FoldState state, bool animated);

    /// True keeps a tap from the table, as for one on a button of the row.
    virtual bool tableCellTouchedSwallow(const engine::Touch&) { return false; }
    virtual void doUnFoldAction(bool /*animated*/) {}
    virtual void doFoldAction(bool /*animated*/) {}
    /// Called with true when the row's removal begins, and 0.4 s later with false, to make the cell fit for reuse.
    virtual void doRemoveAction(bool /*start*/) {}

private:
    FoldState m_foldState = FoldState::Folded;
};

/// Supplies the rows. The implementing class, usually the screen, must also be an engine object.
class QCCTableViewDataSource {
public:
    virtual int numberOfCellsInTableView(QCCTableView* table) = 0;
    /// A cell that shows the row: one from the table's dequeueCell<T>(), or a new one.
    virtual engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) = 0;
    virtual engine::Size cellSizeForTable(QCCTableView* table) = 0;
    virtual engine::Size cellSizeForTableOnUnfold(QCCTableView* table) { return cellSizeForTable(table); }
    /// Only places a cell within its row: its top edge lies at the row's.
    virtual engine::Size tableCellSizeForIndex(QCCTableView* table, int /*index*/) { return cellSizeForTable(table); }

    virtual engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem();
    /// The list was pulled up past its end a moment ago, while it had more to fetch and its loading row has shown
    /// since. Fetch more rows, then call setHasExtraData() and loadExtra(). Pulls in the meantime ask for nothing more.
    virtual void tableScrollend() {}
    /// The list was pulled down at its top.
    virtual void tableScrollbegin() {}

protected:
    ~QCCTableViewDataSource() = default;
};

/// Hears of taps and scrolling. The implementing class must also be an engine object.
class QCCTableViewDelegate : public engine::ScrollViewDelegate {
public:
    virtual void tableCellTouched(QCCTableView*, QCCTableViewCell*) {}
    virtual void tableCellHighlight(QCCTableView*, QCCTableViewCell*) {}
    virtual void tableCellUnhighlight(QCCTableView*, QCCTableViewCell*) {}
    virtual void tableCellWillRecycle(QCCTableView*, QCCTableViewCell*) {}
    virtual void tableCellFoldStateChange(QCCTableView*, QCCTableViewCell*) {}

protected:
    ~QCCTableViewDelegate() = default;
};

/// A list, filled from the top, in which a tap opens one row at a time to a greater height. It can load in pages and
/// take a row out with an animation.
///
///     m_table = QCCTableView::create(this, m_listRect->contentSize());
///     m_table->setRowGap(22);
///     m_table->setDelegate(this);
///     m_listRect->addChild(m_table);
///     m_table->setHasExtraData(false);
class QCCTableView : public PagedListView {
public:
    /// Whether a tap opens and closes rows.
    bool m_foldEnabled = true;
    /// Fades in while the list is pulled down.
    engine::Weak<engine::Node> m_pullHint;

    QCCTableView(QCCTableViewDataSource* dataSource, engine::Size viewSize);
    static engine::Ref<QCCTableView> create(QCCTableViewDataSource* dataSource, engine::Size viewSize);

    void setDelegate(QCCTableViewDelegate* delegate);
    /// Room that the list may be scrolled beyond its end.
    void setScrollBuffSize(engine::Size size) { m_scrollBuffSize = size; }

    /// Reads all rows again, folded, and scrolls to the first.
    void reloadData();
    /// Takes in the rows that were appended, and ends the fetch. Those in sight stay where they are.
    void loadExtra();
    /// Tell the list that the data has gained or lost a row.
    void insertCellAtIndex(int index);
    void removeCellAtIndex(int index);
    /// As removeCellAtIndex(), after the row's animation, during which the list takes no touches.
    void removeItem(int index);

    QCCTableViewCell* cellAtIndex(int index) const;
    /// Opens a row that is in sight, or closes it if it is open, at once.
    void openItem(int index);
    std::optional<int> openIndex() const { return m_openIndex; }

    engine::Vec2 maxContainerOffset() const override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    /// Drops a page that was still to be asked for, and the loading row invites a pull again.
    void onExit() override;

private:
    int cellCount() override;
    engine::Size cellSize(int index) override;
    engine::Ref<engine::TableViewCell> makeCell(int index) override;
    engine::Vec2 cellOrigin(int index) override;
    void onCellHighlighted(engine::TableViewCell* cell, bool highlighted) override;
    void onCellTouched(engine::TableViewCell* cell, const engine::Touch& touch) override;
    void onCellRecycled(engine::TableViewCell* cell) override;
    engine::Ref<QCCTableViewLoadingItem> makeLoadingItem() override;
    float loadingItemY() const override { return -maxContainerOffset().y; }
    void onPulled(const engine::Touch& touch) override;
    void askForNextPage();

    void tell(void (QCCTableViewDelegate::*event)(QCCTableView*, QCCTableViewCell*), engine::TableViewCell* cell);
    float foldedHeight();
    void showFoldState(QCCTableViewCell& cell, int index, bool animated) const;
    void setOpenRow(std::optional<int> index, bool animated);
    /// For rows that were added: the container takes their length, and the rows in sight stay where they are.
    void remeasure(bool animated);
    void moveRowsBelow(bool animated);
    void bringOpenRowIntoSight(int index);
    void returnWithinLimits();
    /// How much taller the open row is than a folded one; 0 while none is open.
    float openGrowth() const;
    void finishRemoval(int index);

    engine::Weak<QCCTableViewDataSource> m_dataSource;
    engine::Weak<QCCTableViewDelegate> m_delegate;
    engine::Size m_scrollBuffSize;
    std::optional<int> m_openIndex;
    int m_removals = 0; ///< Those under way.
};
