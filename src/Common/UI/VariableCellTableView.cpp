/*
 * Adapts a data source and a delegate to the paged list, whose overrides here pass the questions
 * about row count, sizes, cells and the loading row on to the source. Both are held weakly and
 * looked up when needed, so a list whose source has gone counts zero rows. The reloads share
 * reloadDataInPlace() or reloadDataAt() and differ in the offset they leave.
 */
#include "Common/UI/VariableCellTableView.h"

using namespace engine;

namespace {

constexpr float kPullRows = 0.5f; // How far a pull must go, in heights of a row.

} // namespace

VariableCellTableView::VariableCellTableView(VariableCellTableViewDataSource* dataSource, Size viewSize)
    : PagedListView(viewSize, false), m_dataSource(dataSource)
{}

Ref<VariableCellTableView> VariableCellTableView::create(VariableCellTableViewDataSource* dataSource, Size viewSize)
{
    return make<VariableCellTableView>(dataSource, viewSize);
}

void VariableCellTableView::setDelegate(VariableCellTableViewDelegate* delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
}

void VariableCellTableView::reloadData()
{
    // Holds the list while the source's callbacks run, in case one of them drops the last other
    // reference.
    const Ref<VariableCellTableView> self = this;
    // Both values are read first because the reload changes them. An offset of -200 put back after
    // 300 of new rows in front is still 200 from the end.
    const bool filledTheView = minContainerOffset().y < 0;
    const Vec2 offset = contentOffset();
    reloadDataInPlace();
    if (filledTheView)
        setContentOffset(clampedOffset(offset));
}

void VariableCellTableView::scrollToEnd()
{
    stopScrolling();
    setContentOffset(clampedOffset(maxContainerOffset()));
}

void VariableCellTableView::reloadDataAtEnd()
{
    const Ref<VariableCellTableView> self = this;
    reloadDataAt([this] { return clampedOffset(maxContainerOffset()); });
}

Vec2 VariableCellTableView::minContainerOffset() const
{
    // Widens the range by the loading row, so that it can be scrolled into sight above the first
    // row.
    return ListView::minContainerOffset() - Vec2{0, loadingItemHeight()};
}

void VariableCellTableView::onPulled(const Touch&)
{
    const auto source = m_dataSource.lock();
    // A pull past the top makes overscroll() negative; with rows 80 high it must exceed 40.
    // beginLoading() comes last, so that a short pull does not start it.
    if (source && -overscroll() > kPullRows * source->cellSizeForTable(this).height && beginLoading())
        source->tableScrollStart();
}

int VariableCellTableView::cellCount()
{
    return m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
}

Size VariableCellTableView::cellSize(int index)
{
    if (!m_dataSource)
        return {};
    if (m_dataSource->hasFixedCellSize())
        return m_dataSource->cellSizeForTable(this);
    const Size size = m_dataSource->cellSizeForIndex(this, index);
    return {size.width + m_gap.width, size.height + m_gap.height};
}

Ref<TableViewCell> VariableCellTableView::makeCell(int index)
{
    return m_dataSource.lock()->tableCellAtIndex(this, index);
}

void VariableCellTableView::onCellTouched(TableViewCell* cell, const Touch&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->tableCellTouched(this, cell);
}

Ref<QCCTableViewLoadingItem> VariableCellTableView::makeLoadingItem()
{
    return m_dataSource ? m_dataSource->tableOnloadingItem() : nullptr;
}
