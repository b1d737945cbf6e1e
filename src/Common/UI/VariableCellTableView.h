#pragma once

#include "Common/UI/PagedListView.h"

class VariableCellTableView;

/// Supplies the rows. The implementing class must also be an engine object.
class VariableCellTableViewDataSource {
public:
    virtual int numberOfCellsInTableView(VariableCellTableView* table) = 0;
    virtual engine::Ref<engine::TableViewCell> tableCellAtIndex(VariableCellTableView* table, int index) = 0;
    virtual engine::Size cellSizeForTable(VariableCellTableView* table) = 0;
    /// While this is true, neither cellSizeForIndex() nor the gaps count.
    virtual bool hasFixedCellSize() { return true; }
    virtual engine::Size cellSizeForIndex(VariableCellTableView* table, int) { return cellSizeForTable(table); }

    virtual engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() { return nullptr; }
    /// The list was pulled down past its top. Fetch older rows, then call loadExtraCompleted().
    virtual void tableScrollStart() {}

protected:
    ~VariableCellTableViewDataSource() = default;
};

/// The implementing class must also be an engine object.
class VariableCellTableViewDelegate : public engine::ScrollViewDelegate {
public:
    virtual void tableCellTouched(VariableCellTableView*, engine::TableViewCell*) {}

protected:
    ~VariableCellTableViewDelegate() = default;
};

/// A list, filled from the top, whose rows may differ in height. Its loading row lies above the first, as in a chat.
class VariableCellTableView : public PagedListView {
public:
    VariableCellTableView(VariableCellTableViewDataSource* dataSource, engine::Size viewSize);
    static engine::Ref<VariableCellTableView> create(VariableCellTableViewDataSource* dataSource,
                                                     engine::Size viewSize);

    void setDelegate(VariableCellTableViewDelegate* delegate);
    /// The room before each row. It shows from the next load on.
    void setRowGap(float gap) { m_gap.height = gap; }
    void setColumnGap(float gap) { m_gap.width = gap; }

    /// Reads all rows again. It keeps the distance from the list's end, so rows put in front do not move those in
    /// sight. A list that did not fill the view before starts at its first row.
    void reloadData();
    /// Tell the list that a row has come, gone or changed its size. These keep the distance from the list's top.
    void insertCellAtIndex(int) { reloadDataInPlace(); }
    void removeCellAtIndex(int) { reloadDataInPlace(); }
    void dynamicUpdateItemSize() { reloadDataInPlace(); }

    void loadExtraCompleted() { endLoading(); }
    void scrollToEnd();
    /// As reloadData() and then scrollToEnd(), but only the rows at the end get cells.
    void reloadDataAtEnd();

    engine::Vec2 minContainerOffset() const override;

private:
    int cellCount() override;
    engine::Size cellSize(int index) override;
    engine::Ref<engine::TableViewCell> makeCell(int index) override;
    void onCellTouched(engine::TableViewCell* cell, const engine::Touch& touch) override;
    engine::Ref<QCCTableViewLoadingItem> makeLoadingItem() override;
    float loadingItemY() const override { return containerSize().height; }
    void onPulled(const engine::Touch& touch) override;

    engine::Weak<VariableCellTableViewDataSource> m_dataSource;
    engine::Weak<VariableCellTableViewDelegate> m_delegate;
    engine::Size m_gap;
};
