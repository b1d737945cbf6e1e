#pragma once

#include "engine/widget/ListView.h"

namespace engine {

class TableView;

/// Supplies the rows of a table. The implementing class, usually the screen, must also be an `Object`.
class TableViewDataSource {
public:
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    /// Override this if all rows have one size, and the next if they differ.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, int /*index*/) { return cellSizeForTable(table); }
    /// A cell that shows the row: one from the table's dequeueCell(), or a new one.
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

/// Hears of a table's taps and scrolling. The implementing class must also be an `Object`.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}

protected:
    ~TableViewDelegate() = default;
};

/// A list fed by a data source. It knows its data source and delegate weakly, and is empty without the first.
///
///     m_table = TableView::create(this, m_listRect->contentSize());
///     m_table->setVerticalFillOrder(FillOrder::TopDown);
///     m_table->setDelegate(this);
///     m_listRect->addChild(m_table);
class TableView : public ListView {
public:
    using ListView::ListView;

    static Ref<TableView> create(TableViewDataSource* dataSource, Size viewSize);

    /// Takes effect at the next load.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate);

protected:
    int cellCount() override;
    Size cellSize(int index) override;
    Ref<TableViewCell> makeCell(int index) override;
    void onCellHighlighted(TableViewCell* cell, bool highlighted) override;
    void onCellTouched(TableViewCell* cell, const Touch& touch) override;
    void onCellRecycled(TableViewCell* cell) override;

private:
    void tell(void (TableViewDelegate::*event)(TableView*, TableViewCell*), TableViewCell* cell);

    Weak<TableViewDataSource> m_dataSource;
    Weak<TableViewDelegate> m_delegate;
};

} // namespace engine
