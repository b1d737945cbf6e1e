#pragma once

#include "engine/widget/ScrollView.h"

#include <deque>
#include <functional>
#include <map>

namespace engine {

/// The node of one row, which is used again for other rows as the list scrolls.
class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    /// The row that the cell shows; kNoIndex while it is being filled or waits to be reused.
    int index() const { return m_index; }

private:
    friend class ListView;

    int m_index = kNoIndex;
};

enum class FillOrder { TopDown, BottomUp };

/// A scroll view of rows, vertical at first, that has cells only for the rows in sight. TableView is the one with a
/// data source and a delegate; a list with other needs derives from this and overrides the protected calls.
///
/// It loads its rows when it first enters the stage, unless reloadData() came earlier. Every callback may reload,
/// scroll or remove the list.
class ListView : public ScrollView {
public:
    explicit ListView(Size viewSize = {});

    /// These three, and the direction, reload a list that is loaded. Row 0 is the lowest until this says otherwise.
    void setVerticalFillOrder(FillOrder order);
    FillOrder verticalFillOrder() const { return m_fillOrder; }
    /// The room after each row of a vertical list.
    void setRowGap(float gap);
    /// The room after each cell of a horizontal list.
    void setColumnGap(float gap);
    void setDirection(ScrollDirection direction) override;

    /// Reads all rows again, and scrolls to the top or the left.
    void reloadData();
    /// Reads all rows again, and keeps the distance from the top or the left as far as the new length allows.
    void reloadDataInPlace();
    /// Fills a row's cell again, if the row is in sight.
    void updateCellAtIndex(int index);

    /// The cell of a row, or null if the row is out of sight.
    TableViewCell* cellAtIndex(int index) const;
    /// A cell that is free to be filled; null if there is none, or it is not a T.
    template <class T = TableViewCell>
    Ref<T> dequeueCell()
    {
        return takeFreeCell().as<T>();
    }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onEnter() override;

protected:
    /// Rows from `first` up to, but not including, `end`.
    struct Rows {
        int first = 0;
        int end = 0;

        bool contains(int index) const { return index >= first && index < end; }
    };

    virtual int cellCount() = 0;
    virtual Size cellSize(int index) = 0;
    /// A cell that shows the row: one from dequeueCell(), or a new one.
    virtual Ref<TableViewCell> makeCell(int index) = 0;
    virtual void onCellHighlighted(TableViewCell*, bool /*highlighted*/) {}
    virtual void onCellTouched(TableViewCell*, const Touch&) {}
    virtual void onCellRecycled(TableViewCell*) {}
    /// Where a row's cell has its bottom left corner in the container.
    virtual Vec2 cellOrigin(int index);

    void onScrolled() override;

    /// Reads all rows again, and puts the container at the offset that `place` gives for their new length: only the
    /// rows in sight there get cells, rather than first those at the old place.
    void reloadDataAt(const std::function<Vec2()>& place);

    /// Reads the count and sizes of the rows, and gives the container their length. Moves no cell.
    void measureRows();
    /// Recycles the cells of the rows out of sight, and makes those that the rows in sight lack.
    void refreshCells();
    Rows rowsInSight() const;
    /// The row at a point of the container, its gap included.
    std::optional<int> rowAt(Vec2 point) const;
    const std::map<int, Ref<TableViewCell>>& shownCells() const { return m_shown; }

private:
    bool isHorizontal() const { return direction() == ScrollDirection::Horizontal; }
    float distanceFromStart(Vec2 point) const;
    Vec2 startOffset() const;
    void reloadIfLoaded();
    void showCell(int index);
    void recycleCell(int index);
    Ref<TableViewCell> takeFreeCell();
    Ref<TableViewCell> releaseTouchedCell();

    FillOrder m_fillOrder = FillOrder::BottomUp;
    float m_rowGap = 0;
    float m_columnGap = 0;
    bool m_loaded = false;
    bool m_refreshing = false;
    bool m_refreshAgain = false;

    std::vector<float> m_rowStarts{0}; ///< From the list's start; the last entry is its length.
    std::map<int, Ref<TableViewCell>> m_shown;
    std::deque<Ref<TableViewCell>> m_free;
    Weak<TableViewCell> m_touchedCell;
};

} // namespace engine
