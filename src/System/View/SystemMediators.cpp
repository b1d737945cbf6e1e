#include "System/View/SystemMediators.h"

#include "Common/UI/GoodsDetailLayers.h"
#include "Main/Global.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/SystemNotifications.h"
#include "System/View/GetItemInfoLayer.h"

SystemUIMediator::SystemUIMediator()
{
    on(SystemNotifications::SHOW_GET_ITEM_INFO, &SystemUIMediator::showGetItemInfo);
}

void SystemUIMediator::showGetItemInfo(const mvc::Notification& notification)
{
    const auto* info = notification.body<GoodsAddInfo>();
    if (!info)
        return;
    openOnce(m_getItemInfo, GetItemInfoLayer::create, !Global::g_isCinematicRunning);
    if (m_getItemInfo)
        m_getItemInfo->setData(*info);
}

GiftDetailUIMeditor::GiftDetailUIMeditor()
{
    on(SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL,
       [](const mvc::Notification& notification) { CommonGoodsDetailLayer::showGiftDetail(notification.number()); });
}
