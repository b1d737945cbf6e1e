/*
 * Links the ranking's notifications to its page, which it holds weakly, so a page that is gone is
 * passed over. List data arrives after the command has updated the model; the mediator then
 * decides between a fresh list and an appended page.
 */
#include "DailyRank/View/DailyRankUIMediator.h"

#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "DailyRank/DailyRankNotifications.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "DailyRank/View/DailyRankMainLayer.h"
#include "Main/Game.h"

using Notify = DailyRankNotifications;

DailyRankUIMediator::DailyRankUIMediator()
{
    on(Notify::SHOW_DAILY_RANK_MAIN, &DailyRankUIMediator::showMainPage);
    on(Notify::DAILY_RANK_LIST_DATA, &DailyRankUIMediator::showListData);
    forward(Notify::DAILY_RANK_OPINION_REFUSED, m_mainLayer, [](DailyRankMainLayer& page) {
        if (DailyRankListLayer* list = page.list())
            list->refreshShownRows();
    });
}

void DailyRankUIMediator::showMainPage()
{
    const auto page = readLayout<DailyRankMainLayer, SystemNoticeLayer, ScrollBarLayer>(DailyRankMainLayer::kLayout);
    if (!page)
        return;
    m_mainLayer = page;
    changeScene(page, DailyRankMainLayer::kLayout);
}

void DailyRankUIMediator::showListData(const mvc::Notification& notification)
{
    const auto page = m_mainLayer.lock();
    DailyRankListLayer* list = page ? page->list() : nullptr;
    if (!list)
        return;
    auto& model = proxy<DailyRankProxy>();
    const int type = notification.number(-1);
    // The first page has index 0 and replaces the rows; with index 1 or more the rows are
    // appended.
    if (model.pageIndex == 0)
        list->refreshListData(type);
    else
        list->refreshExtraData();
    // The command also lets a page through when no ranking is current; recording its type here
    // lets scrolling ask for further pages.
    model.currentType = static_cast<std::int8_t>(type);
    page->refreshUI();
}
