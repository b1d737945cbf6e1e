/*
 * Keeps what the server has told of both box groups and opens the screen that shows them. The
 * constructor binds the market's notifications: some reset or request the stored state, the others
 * are passed on to the open screen through m_screen, a weak reference that does not keep the
 * screen alive. showMarket() builds the page and records it there before it changes the scene.
 */
#include "Market/View/MarketMediator.h"

#include "Common/UI/HintBubble.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Market/MarketNotifications.h"
#include "Market/Model/MarketPrizes.h"
#include "Market/View/MarketLayer.h"
#include "net/service/NetRequest.h"

MarketMediator::MarketMediator()
{
    clear();
    on(MarketNotifications::CLEAR_MARKET, &MarketMediator::clear);
    on(MarketNotifications::REQUEST_MISSING_GROUPS, &MarketMediator::requestMissingGroups);
    on(MarketNotifications::SHOW_MARKET, &MarketMediator::showMarket);
    forward(
        MarketNotifications::SHOW_MARKET_CARD, m_screen,
        [](MarketLayer& screen, const mvc::Notification& notification) { screen.showCardInfo(notification.number()); });
    forward(MarketNotifications::SHOW_MARKET_GOODS_INFO, m_screen,
            [](MarketLayer& screen, const mvc::Notification& notification) {
                if (const auto* info = notification.body<MarketGoodsInfo>())
                    screen.showItemInfo(*info);
            });
    forward(MarketNotifications::HIDE_MARKET_CARD, m_screen, &MarketLayer::hideCard);
    forward(MarketNotifications::HIDE_MARKET_GOODS_INFO, m_screen, &MarketLayer::hideItem);
    forward(
        MarketNotifications::CHANGE_PRICE, m_screen,
        [](MarketLayer& screen, const mvc::Notification& notification) { screen.changePrice(notification.number()); });
}

MarketMediator::BoxGroup* MarketMediator::group(int id)
{
    const auto found = m_groups.find(id);
    return found != m_groups.end() ? &found->second : nullptr;
}

void MarketMediator::clear()
{
    // Both ids are put back at once, so group() keeps finding them; a BoxGroup pointer taken
    // earlier must not be used after this.
    m_groups = {{MarketPrizes::kSmallGroup, {}}, {MarketPrizes::kLargeGroup, {}}};
    m_serverTime = 0;
}

void MarketMediator::requestMissingGroups()
{
    for (const auto& [id, boxes] : m_groups)
        if (!boxes.hasArrived)
            NetRequest::sendQueryBazarInfoReq(id);
}

void MarketMediator::showMarket(const mvc::Notification& notification)
{
    const auto page = readLayout<MarketLayer, SystemNoticeLayer, HintBubble>(MarketLayer::kLayout);
    if (!page)
        return;
    m_screen = page;
    // Only the presence of a body counts, not its value: with one the page starts on the large
    // group, without one on its default.
    if (notification.hasBody())
        page->m_currentGroup = MarketPrizes::kLargeGroup;
    changeScene(page, MarketLayer::kLayout);
}
