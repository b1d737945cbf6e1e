#include "Rank/View/RankListLayers.h"

#include "Common/UI/RankLoadingItemLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/View/RankListItem.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

constexpr float kRowGap = 22, kLoadDelay = 0.6f;

RankProxy& arena()
{
    return proxy<RankProxy>();
}

void askForPage(int start)
{
    NetRequest::sendArenaRankListReq(qv_proto::ARENA_RANK_NATION,
                                     static_cast<std::uint8_t>(proxy<NationProxy>().m_nationType),
                                     static_cast<std::uint32_t>(start), RankListLayer::kPageSize);
}

Ref<RankListItem> rowOf(QCCTableView* table)
{
    Ref<RankListItem> row = table->dequeueCell<RankListItem>();
    return row ? row : RankListItem::create();
}

} // namespace

Ref<QCCTableView> makeArenaTable(Layer& list, QCCTableViewDataSource& source, QCCTableViewDelegate& delegate, Size size)
{
    list.setContentSize(size);
    auto table = QCCTableView::create(&source, size);
    table->setRowGap(kRowGap);
    table->setDelegate(&delegate);
    list.addChild(table);
    table->reloadData();
    table->setHasExtraData(false);
    return table;
}

// The ranking

void RankListLayer::setCellSize(Size folded, Size unfolded)
{
    m_cellSize = folded;
    m_unfoldedSize = unfolded;
}

void RankListLayer::initUI(Size size)
{
    m_table = makeArenaTable(*this, *this, *this, size);
}

void RankListLayer::onEnter()
{
    Layer::onEnter();
    askForPage(1);
}

void RankListLayer::onExit()
{
    auto& model = arena();
    model.rankList.clear();
    model.rankListNextStart = 1;
    Layer::onExit();
}

void RankListLayer::refreshListData()
{
    const auto& model = arena();
    const int before = m_rowCount;
    m_rowCount = static_cast<int>(model.rankList.size());
    const auto bar = m_scrollBar.lock();
    if (m_rowCount == 0) {
        if (bar)
            bar->setVisible(false);
        m_table->setHasExtraData(false);
        if (before != 0)
            m_table->reloadData();
        return;
    }
    if (bar)
        bar->setVisible(true);
    m_table->setHasExtraData(model.rankListHasMore);
    // The first page after a visit starts the table afresh; later ones are appended below the rows in sight.
    if (before == 0 || m_rowCount < before)
        m_table->reloadData();
    else
        m_table->loadExtra();
}

Ref<QCCTableViewCell> RankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<RankListItem> row = rowOf(table);
    // The table may still count the rows of a list that the model has emptied since.
    if (const auto* entry = elementAt(arena().rankList, index); row && entry)
        row->setActorData(*entry, index + 1);
    return row;
}

Ref<QCCTableViewLoadingItem> RankListLayer::tableOnloadingItem()
{
    if (!m_loadingItem)
        m_loadingItem = createRankLoadingItemLayer();
    return m_loadingItem;
}

void RankListLayer::tableScrollend()
{
    scheduleOnce(&RankListLayer::loadExtraData, kLoadDelay);
}

void RankListLayer::loadExtraData()
{
    const int start = m_rowCount + 1;
    arena().rankListNextStart = start;
    askForPage(start);
}

void RankListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

// Around the own rank

void MyRankListLayer::setCellSize(Size folded, Size unfolded)
{
    m_cellSize = folded;
    m_unfoldedSize = unfolded;
}

void MyRankListLayer::initUI(Size size)
{
    m_table = makeArenaTable(*this, *this, *this, size);
}

void MyRankListLayer::onEnter()
{
    Layer::onEnter();
    if (m_blankTips)
        m_blankTips->setVisible(m_rowCount == 0);
    NetRequest::sendArenaActorQueryReq();
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(m_table);
    m_table->setContentOffset(m_table->minContainerOffset(), false);
}

void MyRankListLayer::refreshListData()
{
    m_rowCount = static_cast<int>(arena().myRankList.size());
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_rowCount > 0);
    if (m_blankTips)
        m_blankTips->setVisible(m_rowCount == 0);
    m_table->reloadData();
}

Ref<QCCTableViewCell> MyRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<RankListItem> row = rowOf(table);
    const auto& model = arena();
    const auto* entry = elementAt(model.myRankList, index);
    const int* rank = elementAt(model.myRankListRanks, index);
    if (row && entry && rank)
        row->setActorData(*entry, *rank);
    return row;
}

void MyRankListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}
