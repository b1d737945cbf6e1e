#include "Boss/View/BossMediator.h"

#include "Boss/BossNotifications.h"
#include "Boss/View/BossLayer.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"

using Notify = BossNotifications;

BossMediator::BossMediator()
{
    on(Notify::SHOW_BOSS_LAYER, [this](const mvc::Notification& notification) {
        _showBossLayer(notification.hasBody() && notification.number<bool>());
    });
    forward(Notify::BOSS_LATEST_ATTACK_DATA_CHANGED, m_page, &BossLayer::refreshLatestAttack);
    forward(Notify::BOSS_BUFF_CHANGED, m_page, &BossLayer::refreshBuff);
    forward(Notify::BOSS_RESET_CD, m_page, &BossLayer::refreshBossAttackCD);
    forward(Notify::BOSS_CLOSE_BIG_CARD, m_page, &BossLayer::closeBigCard);
    forward(Notify::ON_GOLD_CHANGED, m_page, &BossLayer::onGoldChanged);
}

void BossMediator::_showBossLayer(bool clearChecks)
{
    const auto page = readLayout<BossLayer, SystemNoticeLayer, HintBubble, CardLayer, ScrollBarLayer>(BossLayer::kLayout);
    if (!page)
        return;
    m_page = page;
    page->setOwnerRef(&m_page);
    if (clearChecks)
        page->clearChecks();
    changeScene(page, BossLayer::kLayout);
}
