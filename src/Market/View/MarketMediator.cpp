#include "Market/View/MarketMediator.h"

#include "Market/MarketNotifications.h"
#include "net/service/NetRequest.h"

MarketMediator::MarketMediator()
{
    clear();
    on(MarketNotifications::CLEAR_MARKET, &MarketMediator::clear);
    on(MarketNotifications::REQUEST_MISSING_GROUPS, &MarketMediator::requestMissingGroups);
}

MarketMediator::BoxGroup* MarketMediator::group(int id)
{
    const auto found = m_groups.find(id);
    return found != m_groups.end() ? &found->second : nullptr;
}

void MarketMediator::clear()
{
    m_groups = {{1, {}}, {2, {}}};
    m_serverTime = 0;
}

void MarketMediator::requestMissingGroups()
{
    for (const auto& [id, boxes] : m_groups)
        if (!boxes.hasArrived)
            NetRequest::sendQueryBazarInfoReq(id);
}
