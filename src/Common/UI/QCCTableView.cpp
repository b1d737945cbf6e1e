/*
 * Runs a list in which one row at a time can be open. `m_openIndex` holds which one; row heights,
 * cell fold states and the upper scroll limit are worked out from it, so it changes first and the
 * rows are measured again after. A tap goes from onCellTouched() to setOpenRow(), which refolds
 * the cells, shifts the rows and corrects the scroll offset. A pull past the end goes from
 * onPulled() through a delay to askForNextPage(), and the fetch stays open until the data source
 * calls loadExtra().
 */
#include "Common/UI/QCCTableView.h"

#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr float kRemovalSeconds = 0.4f;
constexpr float kPullRows = 0.6f; // How far a pull must go, in heights of a row.
constexpr float kHintFadePerRow = 1.2f;
constexpr float kPagingDelay = 0.6f; // The loading row shows for this long before the next page is asked for.
constexpr int kSlideActionTag = 0x51DE;
constexpr int kOpenRowZOrder = -1; // It comes out from under the rows below.

void moveCell(Node& cell, Vec2 origin, bool animated)
{
    // A slide still under way would go on to its old target, even after a plain setPosition(), so
    // it ends first. The tag spares the cell's other actions.
    cell.stopActionByTag(kSlideActionTag);
    if (animated)
        cell.runAction(act::tagged(kSlideActionTag, act::moveTo(kSlideSeconds, origin)));
    else
        cell.setPosition(origin);
}

} // namespace

void QCCTableViewCell::setFoldState(FoldState state, bool animated)
{
    // The state is stored before the hook runs, so an override that asks foldState() gets the new
    // one. The hook also runs when nothing changed, so overrides must bear repeats.
    m_foldState = state;
    if (state == FoldState::Unfolded)
        doUnFoldAction(animated);
    else
        doFoldAction(animated);
}

Ref<QCCTableViewLoadingItem> QCCTableViewDataSource::tableOnloadingItem()
{
    return CommonLoadingItemLayer::createCommonLoadingItemLayer();
}

QCCTableView::QCCTableView(QCCTableViewDataSource* dataSource, Size viewSize)
    : PagedListView(viewSize, true), m_dataSource(dataSource)
{}

Ref<QCCTableView> QCCTableView::create(QCCTableViewDataSource* dataSource, Size viewSize)
{
    return make<QCCTableView>(dataSource, viewSize);
}

void QCCTableView::setDelegate(QCCTableViewDelegate* delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
}

void QCCTableView::reloadData()
{
    // Must precede the reload: cellSize() and makeCell() read it, and would bring the old row back
    // open.
    m_openIndex.reset();
    ListView::reloadData();
}

void QCCTableView::loadExtra()
{
    endLoading();
    remeasure(false);
    // While a finger holds the list, springing back would pull it away from the finger.
    if (!isDragging())
        springBack();
}

void QCCTableView::insertCellAtIndex(int index)
{
    // An empty optional compares less than any number, so nothing happens while no row is open.
    // With row 4 open, an insertion at 2 or at 4 makes it 5; one at 5 leaves it.
    if (m_openIndex >= index)
        ++*m_openIndex;
    reloadDataInPlace();
}

void QCCTableView::removeCellAtIndex(int index)
{
    // With row 4 open, removing row 2 makes it 3, and removing row 4 itself leaves none open.
    if (m_openIndex == index)
        m_openIndex.reset();
    else if (m_openIndex > index)
        --*m_openIndex;
    reloadDataInPlace();
}

void QCCTableView::removeItem(int index)
{
    // A row out of sight has no cell to animate and goes at once. Otherwise the reference keeps
    // the cell alive until the delayed call, by which time the data must have lost the row, as
    // finishRemoval() has the rows read again.
    const Ref<QCCTableViewCell> cell = cellAtIndex(index);
    if (!cell) {
        removeCellAtIndex(index);
        return;
    }
    // A count and not a flag, since removals can overlap: touches return when the last one is
    // done.
    ++m_removals;
    stopScrolling();
    cell->doRemoveAction(true);
    runAction(act::sequence({act::delay(kRemovalSeconds), act::call([this, cell, index] {
                                 cell->doRemoveAction(false);
                                 finishRemoval(index);
                             })}));
}

void QCCTableView::finishRemoval(int index)
{
    --m_removals;
    const float oldLength = containerSize().height;
    removeCellAtIndex(index);
    // If the length falls from 1000 to 880, the rows that followed the removed one start 120 below
    // their new origins, where they stood before, and slide up.
    const Vec2 gap{0, oldLength - containerSize().height};
    for (const auto& [row, cell] : shownCells()) {
        if (row < index)
            continue;
        cell->setPosition(cellOrigin(row) - gap);
        moveCell(*cell, cellOrigin(row), true);
    }
}

QCCTableViewCell* QCCTableView::cellAtIndex(int index) const
{
    return static_cast<QCCTableViewCell*>(ListView::cellAtIndex(index));
}

void QCCTableView::openItem(int index)
{
    // Held by a reference because the delegate is told about the cell after the rows have been
    // laid out again. `m_foldEnabled` is not asked here; it governs taps only.
    const Ref<QCCTableViewCell> cell = cellAtIndex(index);
    if (!cell)
        return;
    setOpenRow(m_openIndex == index ? std::nullopt : std::optional(index), false);
    tell(&QCCTableViewDelegate::tableCellFoldStateChange, cell);
}

Vec2 QCCTableView::maxContainerOffset() const
{
    // moveRowsBelow() keeps the container's height, so an open row pushes the last rows below its
    // lower edge. With heights of 100 folded and 260 open and a loading row of 60, the offset may
    // go up to 220.
    Vec2 most{0, openGrowth() + loadingItemHeight()};
    if (m_scrollBuffSize.width > 0 || m_scrollBuffSize.height > 0)
        most += Vec2{m_scrollBuffSize.width, m_scrollBuffSize.height};
    return most;
}

float QCCTableView::openGrowth() const
{
    if (!m_openIndex || !m_dataSource)
        return 0;
    auto* table = const_cast<QCCTableView*>(this);
    return m_dataSource->cellSizeForTableOnUnfold(table).height - m_dataSource->cellSizeForTable(table).height;
}

bool QCCTableView::onTouchBegan(Touch& touch)
{
    return m_removals == 0 && ListView::onTouchBegan(touch);
}

void QCCTableView::onTouchMoved(Touch& touch)
{
    ListView::onTouchMoved(touch);
    if (m_pullHint && overscroll() < 0 && foldedHeight() > 0) {
        // With rows 100 high, a pull of 50 gives 0.5 * 1.2, an opacity of 60 percent. The cap
        // holds longer pulls at fully opaque, and the check of the height above avoids a division
        // by zero.
        const float share = std::min(-overscroll() / foldedHeight() * kHintFadePerRow, 1.f);
        m_pullHint->setOpacity(static_cast<std::uint8_t>(share * kOpaque));
    }
}

void QCCTableView::onPulled(const Touch& touch)
{
    const auto source = m_dataSource.lock();
    if (!source)
        return;
    // Rows 100 high need a pull of more than 60. beginLoading() is asked only after such a pull
    // past the end, and its refusal stops a second request. The other branch wants that much
    // finger travel and an offset less than 60 from the top limit.
    const float enough = kPullRows * foldedHeight();
    if (overscroll() > enough && beginLoading())
        scheduleOnce(&QCCTableView::askForNextPage, kPagingDelay);
    else if (std::abs(touch.travel().y) > enough && contentOffset().y < minContainerOffset().y + enough)
        source->tableScrollbegin();
}

void QCCTableView::askForNextPage()
{
    if (const auto source = m_dataSource.lock())
        source->tableScrollend();
    else
        endLoading();
}

void QCCTableView::onExit()
{
    // Only a request that is still waiting is undone. One already made is left for loadExtra() to
    // end.
    if (isScheduled(&QCCTableView::askForNextPage)) {
        unschedule(&QCCTableView::askForNextPage);
        endLoading();
    }
    PagedListView::onExit();
}

int QCCTableView::cellCount()
{
    return m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
}

Size QCCTableView::cellSize(int index)
{
    if (!m_dataSource)
        return {};
    return m_openIndex == index ? m_dataSource->cellSizeForTableOnUnfold(this) : m_dataSource->cellSizeForTable(this);
}

Ref<TableViewCell> QCCTableView::makeCell(int index)
{
    const Ref<QCCTableViewCell> cell = m_dataSource.lock()->tableCellAtIndex(this, index);
    // A reused cell may still show the fold state of its former row, so it is set here, without
    // animation.
    if (cell)
        showFoldState(*cell, index, false);
    return cell;
}

Vec2 QCCTableView::cellOrigin(int index)
{
    const Vec2 rowOrigin = ListView::cellOrigin(index);
    if (!m_dataSource || verticalFillOrder() != FillOrder::TopDown)
        return rowOrigin;
    // Lines up the top edges: in an open row of 260, a cell of 100 is raised by 160, and what
    // unfolds lies below its origin.
    return rowOrigin + Vec2{0, cellSize(index).height - m_dataSource->tableCellSizeForIndex(this, index).height};
}

void QCCTableView::onCellHighlighted(TableViewCell* cell, bool highlighted)
{
    tell(highlighted ? &QCCTableViewDelegate::tableCellHighlight : &QCCTableViewDelegate::tableCellUnhighlight, cell);
}

void QCCTableView::onCellTouched(TableViewCell* cell, const Touch& touch)
{
    const int index = cell->index();
    // Without a delegate a tap does nothing, not even open a row. The cell is asked before anyone
    // hears of the tap.
    if (!m_delegate || static_cast<QCCTableViewCell*>(cell)->tableCellTouchedSwallow(touch))
        return;
    tell(&QCCTableViewDelegate::tableCellTouched, cell);
    if (cell->index() != index)
        return; // The delegate has reloaded the list.
    // A tap on the open row closes it, and with folding off the result is no open row. The
    // delegate is told either way, so it should read the cell's foldState() rather than assume a
    // change.
    setOpenRow(m_foldEnabled && m_openIndex != index ? std::optional(index) : std::nullopt, true);
    tell(&QCCTableViewDelegate::tableCellFoldStateChange, cell);
}

void QCCTableView::onCellRecycled(TableViewCell* cell)
{
    tell(&QCCTableViewDelegate::tableCellWillRecycle, cell);
}

Ref<QCCTableViewLoadingItem> QCCTableView::makeLoadingItem()
{
    return m_dataSource ? m_dataSource->tableOnloadingItem() : nullptr;
}

void QCCTableView::tell(void (QCCTableViewDelegate::*event)(QCCTableView*, QCCTableViewCell*), TableViewCell* cell)
{
    if (const auto delegate = m_delegate.lock())
        (delegate.get()->*event)(this, static_cast<QCCTableViewCell*>(cell));
}

float QCCTableView::foldedHeight()
{
    return m_dataSource ? m_dataSource->cellSizeForTable(this).height : 0;
}

void QCCTableView::showFoldState(QCCTableViewCell& cell, int index, bool animated) const
{
    const bool isOpen = m_openIndex == index;
    cell.setZOrder(isOpen ? kOpenRowZOrder : 0);
    cell.setFoldState(isOpen ? FoldState::Unfolded : FoldState::Folded, animated);
}

void QCCTableView::setOpenRow(std::optional<int> index, bool animated)
{
    const std::optional<int> previous = std::exchange(m_openIndex, index);
    if (previous == index)
        return;
    // A row out of sight has no cell and is passed over; makeCell() gives it the right state when
    // it appears.
    for (const std::optional<int> row : {previous, index})
        if (QCCTableViewCell* cell = row ? cellAtIndex(*row) : nullptr)
            showFoldState(*cell, *row, animated);
    moveRowsBelow(animated);
    if (index)
        bringOpenRowIntoSight(*index);
    else
        returnWithinLimits();
}

/// The container keeps its height, so the rows below the one that opens move down, past its lower edge at the end of
/// the list, where the wider limit of the offset lets them be scrolled to.
void QCCTableView::moveRowsBelow(bool animated)
{
    const Size kept = containerSize();
    measureRows();
    setContainerSize(kept);
    // Noted before refreshCells() adds cells, to tell the rows that only now come into sight.
    std::set<int> shown;
    for (const auto& [row, cell] : shownCells()) {
        moveCell(*cell, cellOrigin(row), animated);
        shown.insert(row);
    }
    refreshCells();
    if (!animated)
        return;
    // A row that comes into sight slides out from under the one above it.
    const Vec2 growth{0, openGrowth()};
    for (const auto& [row, cell] : shownCells()) {
        if (shown.contains(row) || !cellAtIndex(row - 1))
            continue;
        // On closing, openGrowth() is already 0, so the new row starts exactly at the one above.
        cell->setPosition(cellOrigin(row - 1) - growth);
        moveCell(*cell, cellOrigin(row), true);
    }
}

/// A row opened at the top of the window goes to the top, counting the rows above it as folded and without their
/// gaps; one opened at the bottom shows its lower edge at the bottom, if it has gone below. One in between stays where
/// it is.
void QCCTableView::bringOpenRowIntoSight(int index)
{
    const Rows rows = rowsInSight();
    // The base class gives the row's own lower edge; this class's cellOrigin() may lie higher, as
    // it lines the cell up with the row's top.
    const float lowerEdge = ListView::cellOrigin(index).y;
    if (index == rows.first) {
        // For row 2 with a folded height of 100, a container of 1000 and a window of 600, 200 lies
        // above and the offset becomes -200.
        const float above = std::trunc(static_cast<float>(index) * foldedHeight());
        setContentOffset({0, -std::trunc(containerSize().height - viewSize().height - above)}, true);
    } else if (index == rows.end - 1 && contentOffset().y + lowerEdge < 0) {
        setContentOffset({0, -lowerEdge}, true);
    }
}

void QCCTableView::returnWithinLimits()
{
    const float y = contentOffset().y;
    if (y >= minContainerOffset().y && y <= maxContainerOffset().y)
        return;
    // Closing a row lowers the upper limit and can leave the offset beyond it. A list longer than
    // the window then goes to its end, a shorter one to its top.
    setContentOffset(containerSize().height > viewSize().height ? maxContainerOffset() : minContainerOffset(), true);
}

void QCCTableView::remeasure(bool animated)
{
    // The container grows upwards and the rows hang from its top: to stay in place, it moves down and the cells up.
    const float oldLength = containerSize().height;
    measureRows();
    // Growing from 1000 to 1220 moves the cells up by 220 and the container down by 220, so
    // nothing shifts on the screen.
    const Vec2 growth{0, verticalFillOrder() == FillOrder::TopDown ? containerSize().height - oldLength : 0};
    for (const auto& [row, cell] : shownCells())
        cell->setPosition(cell->position() + growth);
    stopScrolling();
    placeContainer(contentOffset() - growth);
    for (const auto& [row, cell] : shownCells())
        moveCell(*cell, cellOrigin(row), animated);
}
