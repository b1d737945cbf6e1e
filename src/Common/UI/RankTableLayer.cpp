/*
 * Joins ranking lists to their table, scroll bar and empty-list hint. The layer is the table's
 * data source and delegate at once: it stores the row count first, then has the table read it back
 * by a reload or an append. Scrolling passes from the table through the layer to the bar, which is
 * held weakly and may be absent. In a paged list a pull leads to askForPage(), and the answer
 * should come back through showPages().
 */
#include "Common/UI/RankTableLayer.h"

#include "Common/UI/RankLoadingItemLayer.h"

using namespace engine;

void RankTableLayer::setCellSize(Size folded, Size unfolded)
{
    m_cellSize = folded;
    m_unfoldedSize = unfolded;
}

Ref<QCCTableView> makeRankTable(Layer& list, QCCTableViewDataSource& source, QCCTableViewDelegate& delegate, Size size)
{
    list.setContentSize(size);
    auto table = QCCTableView::create(&source, size);
    table->setRowGap(kRankRowGap);
    table->setDelegate(&delegate);
    list.addChild(table);
    table->reloadData();
    table->setHasExtraData(false);
    return table;
}

void RankTableLayer::initUI(Size size)
{
    m_table = makeRankTable(*this, *this, *this, size);
}

void RankTableLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

void RankTableLayer::onExit()
{
    if (m_blankTips)
        m_blankTips->setVisible(false);
    Layer::onExit();
}

void RankTableLayer::showBlankTips()
{
    if (m_blankTips)
        m_blankTips->setVisible(m_rowCount == 0 && isRunning());
}

void RankTableLayer::showFromTop()
{
    showBlankTips();
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(m_table);
    m_table->setContentOffset(m_table->minContainerOffset(), false);
}

void RankTableLayer::showWhole(int rows)
{
    m_rowCount = rows;
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_rowCount > 0);
    showBlankTips();
    m_table->reloadData();
}

Ref<QCCTableViewLoadingItem> PagedRankTableLayer::tableOnloadingItem()
{
    if (!m_loadingItem)
        m_loadingItem = createRankLoadingItemLayer();
    return m_loadingItem;
}

void PagedRankTableLayer::tableScrollend()
{
    loadNextPage();
}

void PagedRankTableLayer::loadNextPage()
{
    // Places count from 1, so a list with 10 rows asks from place 11.
    askForPage(m_rowCount + 1);
}

void PagedRankTableLayer::showPages(int rows, bool hasMore)
{
    const int before = m_rowCount;
    m_rowCount = rows;
    const auto bar = m_scrollBar.lock();
    if (bar)
        bar->setVisible(m_rowCount > 0);
    showBlankTips();
    if (m_rowCount == 0) {
        m_table->setHasExtraData(false);
        if (before != 0)
            m_table->reloadData();
        return;
    }
    m_table->setHasExtraData(hasMore);
    // Going from 10 rows to 20 appends and keeps the scroll position; from 20 to 10 starts again
    // at the top. An unchanged count also takes loadExtra(), which ends the fetch.
    if (before == 0 || m_rowCount < before)
        m_table->reloadData();
    else
        m_table->loadExtra();
}

void RankRewardTableLayer::initUI(Size size)
{
    m_table = makeRankTable(*this, *this, *this, size);
    m_table->m_foldEnabled = false;
}

void RankRewardTableLayer::onEnter()
{
    Layer::onEnter();
    if (const auto bar = m_scrollBar.lock()) {
        bar->setVisible(true);
        bar->scrollViewDidScroll(m_table);
    }
}

void RankRewardTableLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}
