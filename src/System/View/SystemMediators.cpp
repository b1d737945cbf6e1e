#include "System/View/SystemMediators.h"

#include "Main/Global.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/SystemNotifications.h"
#include "System/View/GetItemInfoLayer.h"
#include "System/View/GoodsDetailLayers.h"

SystemUIMediator::SystemUIMediator()
{
    on(SystemNotifications::SHOW_GET_ITEM_INFO, &SystemUIMediator::showGetItemInfo);
}

void SystemUIMediator::showGetItemInfo(const mvc::Notification& notification)
{
    const auto* info = notification.body<GoodsAddInfo>();
    if (!info)
        return;
    if (!m_getItemInfo || !m_getItemInfo->parent()) {
        const auto popup = GetItemInfoLayer::create();
        if (!popup)
            return;
        m_getItemInfo = popup;
        popup->open(!Global::g_isCinematicRunning);
    }
    m_getItemInfo->setData(*info);
}

GiftDetailUIMeditor::GiftDetailUIMeditor()
{
    on(SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL,
       [](const mvc::Notification& notification) { CommonGoodsDetailLayer::showGiftDetail(notification.number()); });
}
