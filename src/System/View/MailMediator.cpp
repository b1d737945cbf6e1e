/*
 * Opens the mail screen on one of two notifications, one for ordinary mail and one for battle
 * reports, and keeps a weak reference to it.
 */
#include "System/View/MailMediator.h"

#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "System/SystemNotifications.h"
#include "System/View/MailItemLayer.h"
#include "System/View/MailLayer.h"
#include "proto/Codes.h"

MailMediator::MailMediator()
{
    on(SystemNotifications::SHOW_MAIL_LAYER,
       [this](const mvc::Notification&) { _showMailLayer(qv_proto::MAIL_TYPE_NORMAL); });
    on(SystemNotifications::SHOW_MAIL_BR_LAYER,
       [this](const mvc::Notification&) { _showMailLayer(qv_proto::MAIL_TYPE_BATTLE_REPORT); });
}

void MailMediator::_showMailLayer(int mailType)
{
    const auto page = readLayout<MailLayer, ScrollBarLayer, SystemNoticeLayer, HintBubble>(MailLayer::kLayout);
    if (!page)
        return;
    // Set before the scene changes, since MailLayer::onEnter reads the kind to choose its tab and
    // list.
    page->setShowType(mailType);
    m_layer = page;
    changeScene(page, MailLayer::kLayout);
}
