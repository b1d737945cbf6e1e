/*
 * Fills two table views of ranked players from lists that RankProxy holds. Entering a layer sends
 * its request; refreshListData then hands the size of the stored list to the base table, and each
 * cell is filled from the entry at its index. The layers keep no entries of their own.
 */
#include "Rank/View/RankListLayers.h"

#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/View/RankListItem.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

RankProxy& arena()
{
    return proxy<RankProxy>();
}

Ref<RankListItem> rowOf(QCCTableView* table)
{
    Ref<RankListItem> row = table->dequeueCell<RankListItem>();
    return row ? row : RankListItem::create();
}

} // namespace

// The ranking

void RankListLayer::onEnter()
{
    Layer::onEnter();
    askForPage(1);
}

// The list and its start position are reset together, because onEnter asks from 1 again and must
// not find old pages.
void RankListLayer::onExit()
{
    auto& model = arena();
    model.rankList.clear();
    model.rankListNextStart = 1;
    PagedRankTableLayer::onExit();
}

void RankListLayer::askForPage(int start)
{
    arena().rankListNextStart = start;
    NetRequest::sendArenaRankListReq(qv_proto::ARENA_RANK_NATION,
                                     static_cast<std::uint8_t>(proxy<NationProxy>().m_nationType),
                                     static_cast<std::uint32_t>(start), kPageSize);
}

void RankListLayer::refreshListData()
{
    const auto& model = arena();
    showPages(static_cast<int>(model.rankList.size()), model.rankListHasMore);
}

// The list begins at rank 1, so index 9 is shown as rank 10. An index without an entry leaves the
// row unfilled.
Ref<QCCTableViewCell> RankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<RankListItem> row = rowOf(table);
    if (const auto* entry = elementAt(arena().rankList, index); row && entry)
        row->setActorData(*entry, index + 1);
    return row;
}

// Around the own rank

void MyRankListLayer::onEnter()
{
    Layer::onEnter();
    NetRequest::sendArenaActorQueryReq();
    showFromTop();
}

void MyRankListLayer::refreshListData()
{
    showWhole(static_cast<int>(arena().myRankList.size()));
}

Ref<QCCTableViewCell> MyRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<RankListItem> row = rowOf(table);
    const auto& model = arena();
    const auto* entry = elementAt(model.myRankList, index);
    // These rows need not start at rank 1, so each rank comes from a second list that runs
    // parallel to the entries. A row is filled only when both lists have the index.
    const int* rank = elementAt(model.myRankListRanks, index);
    if (row && entry && rank)
        row->setActorData(*entry, *rank);
    return row;
}
