/*
 * Keeps nodes only for the rows that overlap the window of a scroll view. A reload recycles all
 * cells, sums the row sizes into m_rowStarts and places the container; that placing, like any
 * later scroll, ends in onScrolled(), where refreshCells() drops the cells out of sight and asks
 * makeCell() for the ones that lack. Dropped cells wait in m_free for dequeueCell(). The virtual
 * calls may come back into the list, so state is updated before they run and a Ref holds the list
 * meanwhile.
 */
#include "engine/widget/ListView.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kMostFreeCells = 64; // A list that never reuses its cells must not hoard them.

} // namespace

ListView::ListView(Size viewSize) : ScrollView(viewSize)
{
    // The base starts as Both, so this does change the direction. m_loaded is still false, so the
    // constructor does not reach the pure virtual cellCount().
    setDirection(ScrollDirection::Vertical);
}

void ListView::setVerticalFillOrder(FillOrder order)
{
    // The exchange stores the new value and yields the old one, so setting the same order again
    // neither reloads nor scrolls.
    if (std::exchange(m_fillOrder, order) != order)
        reloadIfLoaded();
}

void ListView::setRowGap(float gap)
{
    if (std::exchange(m_rowGap, gap) != gap)
        reloadIfLoaded();
}

void ListView::setColumnGap(float gap)
{
    if (std::exchange(m_columnGap, gap) != gap)
        reloadIfLoaded();
}

void ListView::setDirection(ScrollDirection direction)
{
    if (direction == this->direction())
        return;
    ScrollView::setDirection(direction);
    reloadIfLoaded();
}

void ListView::reloadData()
{
    reloadDataAt([this] { return startOffset(); });
}

void ListView::reloadDataInPlace()
{
    // Both values are taken before the reload, since a new length moves startOffset(). In a window
    // 100 high, a length of 300 starts at -200, and an offset of -150 is 50 from the top; at a new
    // length of 500 the offset becomes -400 + 50 = -350.
    const bool keepPlace = m_loaded;
    const Vec2 scrolled = contentOffset() - startOffset();
    reloadDataAt(
        [this, keepPlace, scrolled] { return keepPlace ? clampedOffset(startOffset() + scrolled) : startOffset(); });
}

void ListView::updateCellAtIndex(int index)
{
    const Ref<ListView> self = this;
    // Taking the cell away leaves a gap in m_shown, which the refresh fills through makeCell().
    // The row's size is not read again.
    recycleCell(index);
    refreshCells();
}

TableViewCell* ListView::cellAtIndex(int index) const
{
    const auto found = m_shown.find(index);
    return found == m_shown.end() ? nullptr : found->second.get();
}

bool ListView::onTouchBegan(Touch& touch)
{
    if (!ScrollView::onTouchBegan(touch))
        return false;
    const std::optional<int> row = rowAt(container()->toLocal(touch.location()));
    m_touchedCell = row ? cellAtIndex(*row) : nullptr;
    if (const auto cell = m_touchedCell.lock())
        onCellHighlighted(cell, true);
    return true;
}

void ListView::onTouchMoved(Touch& touch)
{
    ScrollView::onTouchMoved(touch);
    // A drag is no tap: with m_touchedCell cleared, onTouchEnded() finds no cell to report.
    if (isTouchMoved())
        releaseTouchedCell();
}

void ListView::onTouchEnded(Touch& touch)
{
    if (!isDraggedBy(touch))
        return;
    ScrollView::onTouchEnded(touch);
    const Ref<TableViewCell> cell = releaseTouchedCell();
    // Ending the highlight may have run a callback that recycled the cell, which then has no
    // index, or that hid the list.
    if (cell && cell->index() != TableViewCell::kNoIndex && isVisibleInTree() && containsWorldPoint(touch.location()))
        onCellTouched(cell, touch);
}

void ListView::onTouchCancelled(Touch& touch)
{
    ScrollView::onTouchCancelled(touch);
    releaseTouchedCell();
}

void ListView::onEnter()
{
    if (!m_loaded)
        reloadData();
    ScrollView::onEnter();
}

Vec2 ListView::cellOrigin(int index)
{
    const float start = m_rowStarts[index];
    if (m_fillOrder == FillOrder::BottomUp)
        return isHorizontal() ? Vec2{start, 0} : Vec2{0, start};
    // Measures from the top edge. In a container 300 high, a cell 50 high that starts at 100 gets
    // y = 300 - 50 - 100 = 150, so its top edge is 100 below the container's.
    const float topRow = containerSize().height - cellSize(index).height;
    return isHorizontal() ? Vec2{start, topRow} : Vec2{0, topRow - start};
}

void ListView::onScrolled()
{
    const Ref<ListView> self = this;
    refreshCells();
    ScrollView::onScrolled();
}

void ListView::measureRows()
{
    // Built aside, so that m_rowStarts stays whole while the virtual calls run. Two rows 50 high
    // with a gap of 10 give {0, 60, 120}: the gap after the last row counts too.
    std::vector<float> starts{0};
    for (int index = 0, count = cellCount(); index < count; ++index) {
        const Size size = cellSize(index);
        starts.push_back(starts.back() + (isHorizontal() ? size.width + m_columnGap : size.height + m_rowGap));
    }
    m_rowStarts = std::move(starts);
    const float length = m_rowStarts.back();
    setContainerSize(isHorizontal() ? Size{length, viewSize().height} : Size{viewSize().width, length});
}

void ListView::refreshCells()
{
    // A callback that scrolls or reloads leaves the work to the pass that called it, which then starts over.
    m_refreshAgain = true;
    if (std::exchange(m_refreshing, true))
        return;
    while (std::exchange(m_refreshAgain, false)) {
        const Rows rows = rowsInSight();
        // The map is sorted by row, so cells out of sight are found at its two ends. Each round
        // looks up the end anew, because recycling runs a callback that may change the map.
        while (!m_shown.empty() && !rows.contains(m_shown.begin()->first))
            recycleCell(m_shown.begin()->first);
        while (!m_shown.empty() && !rows.contains(m_shown.rbegin()->first))
            recycleCell(m_shown.rbegin()->first);
        for (int index = rows.first; index < rows.end && !m_refreshAgain; ++index)
            if (!m_shown.contains(index))
                showCell(index);
    }
    m_refreshing = false;
}

ListView::Rows ListView::rowsInSight() const
{
    // The window is mapped into the container, so the container's scale is accounted for. Filling
    // from the top reverses the order of the two distances, hence the minmax.
    const Rect window = container()->toParentTransform().inverted().apply(Rect({}, viewSize()));
    const auto [near, far] =
        std::minmax({distanceFromStart(window.origin), distanceFromStart({window.maxX(), window.maxY()})});

    const auto starts = m_rowStarts.begin();
    // Entry i + 1 ends row i. With starts {0, 60, 120, 180}, near 60 and far 130, the first end
    // beyond 60 is 120, so `first` is 1; no start reaches 130, so `end` is 3. An empty list has
    // just {0} and gives 0 and 0.
    const auto firstEnd = std::upper_bound(starts + 1, m_rowStarts.end(), near);
    const auto startBeyond = std::lower_bound(starts, m_rowStarts.end() - 1, far);
    return {static_cast<int>(firstEnd - starts - 1), static_cast<int>(startBeyond - starts)};
}

std::optional<int> ListView::rowAt(Vec2 point) const
{
    const auto next = std::ranges::upper_bound(m_rowStarts, distanceFromStart(point));
    // The point lies before the first row, or at or beyond the end of the last.
    if (next == m_rowStarts.begin() || next == m_rowStarts.end())
        return std::nullopt;
    return static_cast<int>(next - m_rowStarts.begin() - 1);
}

float ListView::distanceFromStart(Vec2 point) const
{
    if (isHorizontal())
        return point.x;
    return m_fillOrder == FillOrder::TopDown ? containerSize().height - point.y : point.y;
}

Vec2 ListView::startOffset() const
{
    // Vertical lists start at the top even when filled from the bottom, where row 0 is then at the
    // far end.
    return isHorizontal() ? Vec2{0, 0} : Vec2{0, minContainerOffset().y};
}

void ListView::reloadDataAt(const std::function<Vec2()>& place)
{
    const Ref<ListView> self = this;
    m_loaded = true;
    // A fling or animation under way would carry on towards an offset meant for the old length.
    stopScrolling();
    while (!m_shown.empty())
        recycleCell(m_shown.begin()->first);
    measureRows();
    placeContainer(place());
}

void ListView::reloadIfLoaded()
{
    if (m_loaded)
        reloadData();
}

void ListView::showCell(int index)
{
    // The rows were counted at the last reload, and the data may have shrunk since.
    const Ref<TableViewCell> cell = index < cellCount() ? makeCell(index) : nullptr;
    // If makeCell() scrolled or reloaded, this row may be out of sight by now, and the next pass
    // asks again.
    if (!cell || m_refreshAgain)
        return;
    // makeCell() may return a cell that it kept itself and that still waits in m_free. Left there,
    // it would be handed out again while it shows this row.
    std::erase(m_free, cell);
    m_shown[index] = cell;
    cell->m_index = index;
    cell->setAnchor({0, 0});
    cell->setPosition(cellOrigin(index));
    if (cell->parent() != container())
        container()->addChild(cell);
}

void ListView::recycleCell(int index)
{
    const Ref<TableViewCell> cell = cellAtIndex(index);
    if (!cell)
        return;
    // Off the map before the callbacks, so that a reload from one of them does not recycle this
    // cell twice. It keeps its index until onCellRecycled() returns, and joins m_free only after
    // that.
    m_shown.erase(index);
    if (m_touchedCell.get() == cell.get())
        releaseTouchedCell();
    onCellRecycled(cell);
    cell->m_index = TableViewCell::kNoIndex;
    cell->removeFromParent();
    if (m_free.size() < kMostFreeCells)
        m_free.push_back(cell);
}

Ref<TableViewCell> ListView::takeFreeCell()
{
    if (m_free.empty())
        return nullptr;
    Ref<TableViewCell> cell = m_free.front();
    m_free.pop_front();
    return cell;
}

Ref<TableViewCell> ListView::releaseTouchedCell()
{
    // Cleared before the callback, so that a nested call does not end the same highlight again.
    Ref<TableViewCell> cell = std::exchange(m_touchedCell, nullptr).lock();
    if (cell)
        onCellHighlighted(cell, false);
    return cell;
}

} // namespace engine
