/*
 * Shows one ranking at a time as a table that grows by pages. Choosing a tab empties the model and
 * asks for the first page; scrolling to the end raises pageIndex and asks for the next. The
 * answers fill the model elsewhere, after which the page and the list are told to refresh from it.
 * The list keeps its own row count, taken at each refresh, so the table's count can lag behind the
 * model.
 */
#include "DailyRank/View/DailyRankMainLayer.h"

#include "Common/UI/RankLoadingItemLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/Find.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Rank/View/RankListItem.h"
#include "engine/layout/Binder.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr float kRowGap = 22;

DailyRankProxy& ranking()
{
    return proxy<DailyRankProxy>();
}

/// The ranking that each tab shows.
constexpr std::array<int, DailyRankProxy::kTypes> kTypeOfTab{0, 1, 3, 2};

} // namespace

// The list

Ref<DailyRankListLayer> DailyRankListLayer::create(Node* area, Size row, ScrollBarLayer* scrollBar)
{
    // The list is both the table's data source and its delegate. No loading row is offered until a
    // first page has told whether more follow.
    auto list = make<DailyRankListLayer>();
    list->m_row = row;
    list->m_scrollBar = scrollBar;
    list->setContentSize(area->contentSize());
    list->setPosition(area->boundingBox().origin);
    list->m_table = QCCTableView::create(list.get(), area->contentSize());
    list->m_table->setRowGap(kRowGap);
    list->m_table->setDelegate(list.get());
    list->m_table->m_foldEnabled = false;
    list->m_table->setHasExtraData(false);
    list->addChild(list->m_table);
    return list;
}

Ref<QCCTableViewCell> DailyRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<RankListItem> row = table->dequeueCell<RankListItem>();
    if (!row)
        row = RankListItem::create();
    // The table may still count rows of a list that the model has since emptied.
    if (const auto* element = elementAt(ranking().elements, index); row && element)
        row->setDailyRankData(*element, index, m_rankType);
    return row;
}

Ref<QCCTableViewLoadingItem> DailyRankListLayer::tableOnloadingItem()
{
    // One loading row is made on first demand and handed out again afterwards.
    if (!m_loadingItem)
        m_loadingItem = createRankLoadingItemLayer();
    return m_loadingItem;
}

void DailyRankListLayer::showScrollBar()
{
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_rowCount > 0);
}

// The row count must be set before reloadData, because the table gets it through
// numberOfCellsInTableView. An empty ranking gets neither scroll bar nor loading row.
void DailyRankListLayer::refreshListData(int rankType)
{
    m_rankType = rankType;
    m_rowCount = static_cast<int>(ranking().elements.size());
    showScrollBar();
    m_table->setHasExtraData(m_rowCount > 0 && ranking().hasMorePages);
    m_table->reloadData();
}

// The model already holds the old and the new rows together here, so the count is the new total:
// 20 after a full second page.
void DailyRankListLayer::refreshExtraData()
{
    m_rowCount = static_cast<int>(ranking().elements.size());
    showScrollBar();
    m_table->setHasExtraData(m_rowCount > 0 && ranking().hasMorePages);
    m_table->loadExtra();
}

void DailyRankListLayer::refreshShownRows()
{
    // A row without a cell at the moment is passed over; it reads the current counts from the
    // model when tableCellAtIndex fills it.
    for (int i = 0; i < m_rowCount; ++i)
        if (auto* row = static_cast<RankListItem*>(m_table->cellAtIndex(i)))
            if (const auto* element = elementAt(ranking().elements, i))
                row->setDailyRankData(*element, i, m_rankType);
}

void DailyRankListLayer::tableScrollend()
{
    _loadExtraData();
}

void DailyRankListLayer::_loadExtraData()
{
    auto& model = ranking();
    // No ranking is current once the page has been left, so a late scroll event asks for nothing.
    if (!DailyRankProxy::isRankType(model.currentType))
        return;
    // Raised before the request because the offset is made from it: the first further page has
    // index 1 and starts at entry 1 * 10 = 10. A pageIndex above 0 also makes the mediator append
    // the answer instead of reloading the list.
    ++model.pageIndex;
    NetRequest::sendDailyRankListReq(model.pageIndex * model.pageSize,
                                     static_cast<qv_proto::DailyRankType>(model.currentType));
}

void DailyRankListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

// The page

void DailyRankMainLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.member("tabNode", m_tabNode);
    layout.member("rankListUnfoldRect", m_rankListUnfoldRect);
    layout.member("scrollbar", m_scrollbar);
    layout.member("rankListItemRect", m_rankListItemRect);
    layout.member("listRect", m_listRect);
    layout.member("myRank", m_myRank);
    layout.member("rankTxt", m_rankTxt);
    layout.member("emptyLabel", m_emptyLabel);
    layout.member("baalTips", m_baalTips);
    layout.member("dungeonTips", m_dungeonTips);
    layout.member("flowerTips", m_flowerTips);
    layout.member("chatTips", m_chatTips);
}

void DailyRankMainLayer::onLoaded()
{
    // The rectangle serves just to measure a row, so its size is read before it leaves the layout.
    // showView needs that size to build the list.
    m_rowSize = m_rankListItemRect->contentSize();
    m_rankListItemRect->removeFromParent();
    m_rankListUnfoldRect->removeFromParent();
    Node* holder = m_tabNode->parent();
    m_tabs = TabControl::create(m_tabNode, this, &DailyRankMainLayer::_onTabClick);
    m_tabs->select(0);
    holder->addChild(m_tabs, 100);
    m_emptyLabel->setVisible(false);
}

void DailyRankMainLayer::onEnter()
{
    GameScreen::onEnter();
    // Leaving the page empties the model, so each entry asks for the first page again, of the
    // ranking shown last or of type 0 at first.
    showView(m_shownView);
    showTip(m_baalTips);
}

void DailyRankMainLayer::onExit()
{
    GameScreen::onExit();
    auto& model = ranking();
    model.clearCacheRankData();
    model.currentType = -1;
}

void DailyRankMainLayer::showView(int type)
{
    // The list is built once, on the first call, and kept for later rankings. It lies at z-order
    // 1, and the own place and the tips are raised to 2 to stay above it.
    if (!m_list) {
        m_list = DailyRankListLayer::create(m_listRect, m_rowSize, m_scrollbar);
        addChild(m_list, 1);
        for (Node* node : {m_myRank.get(), m_baalTips.get(), m_dungeonTips.get(), m_flowerTips.get(), m_chatTips.get()})
            node->setZOrder(2);
    }
    // Checked before the model is touched, so an unknown type leaves the current ranking as it is.
    if (!DailyRankProxy::isRankType(type))
        return;
    // A first page starts the list afresh: whatever comes later for another ranking is dropped.
    auto& model = ranking();
    model.clearCacheRankData();
    model.currentType = static_cast<std::int8_t>(type);
    NetRequest::sendDailyRankListReq(0, static_cast<qv_proto::DailyRankType>(type));
    m_shownView = type;
    m_rankTxt->setVisible(true);
}

void DailyRankMainLayer::refreshUI()
{
    const auto& model = ranking();
    // selfPos counts from 0, so 0 reads "1" and 99 reads "100"; a negative one reads "100+". The
    // sum is made in 64 bits so that the largest int cannot overflow.
    m_rankTxt->setText(model.selfPos < 0 ? std::string("100+") : fmt::format("{}", std::int64_t{model.selfPos} + 1));
    m_emptyLabel->setVisible(model.elements.empty());
}

void DailyRankMainLayer::_onTabClick(int tag)
{
    // These stand in the order of the tabs, not of the types: tab 2 shows type 3 with
    // m_flowerTips. The lookup in kTypeOfTab also guards the index into this array, as both have
    // four entries.
    Node* const tips[] = {m_baalTips, m_dungeonTips, m_flowerTips, m_chatTips};
    const int* type = elementAt(kTypeOfTab, tag);
    if (!type)
        return;
    showView(*type);
    showTip(tips[tag]);
}

void DailyRankMainLayer::showTip(Node* tip)
{
    for (Node* each : {m_baalTips.get(), m_dungeonTips.get(), m_flowerTips.get(), m_chatTips.get()})
        each->setVisible(each == tip);
}

void DailyRankMainLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
