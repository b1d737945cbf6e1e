#include "engine/widget/TableView.h"

namespace engine {

Ref<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize)
{
    auto table = make<TableView>(viewSize);
    table->setDataSource(dataSource);
    return table;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
}

int TableView::cellCount()
{
    return m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
}

Size TableView::cellSize(int index)
{
    return m_dataSource ? m_dataSource->tableCellSizeForIndex(this, index) : Size{};
}

Ref<TableViewCell> TableView::makeCell(int index)
{
    const auto dataSource = m_dataSource.lock();
    return dataSource ? dataSource->tableCellAtIndex(this, index) : nullptr;
}

void TableView::onCellHighlighted(TableViewCell* cell, bool highlighted)
{
    tell(highlighted ? &TableViewDelegate::tableCellHighlight : &TableViewDelegate::tableCellUnhighlight, cell);
}

void TableView::onCellTouched(TableViewCell* cell, const Touch&)
{
    tell(&TableViewDelegate::tableCellTouched, cell);
}

void TableView::onCellRecycled(TableViewCell* cell)
{
    tell(&TableViewDelegate::tableCellWillRecycle, cell);
}

void TableView::tell(void (TableViewDelegate::*event)(TableView*, TableViewCell*), TableViewCell* cell)
{
    if (const auto delegate = m_delegate.lock())
        (delegate.get()->*event)(this, cell);
}

} // namespace engine
