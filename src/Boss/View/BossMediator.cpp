/*
 * Opens the boss's page and the ranking as new scenes, and hands the module's notifications to
 * whichever of them is alive. Each mediator holds its screen only weakly and lends it the address
 * of that reference, so the mediator has to outlive the screen. A notification that comes while
 * the ranking is gone is dropped, since its handlers lock the reference first. Both mediators
 * listen for the closing of the big card.
 */
#include "Boss/View/BossMediator.h"

#include "Boss/BossNotifications.h"
#include "Boss/View/BossLayer.h"
#include "Boss/View/BossRankLayer.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "res/event.h"

using Notify = BossNotifications;

BossMediator::BossMediator()
{
    // The body is optional and is read only if there is one: a notification without it keeps the
    // buff and auto-attack choices, as one carrying false does.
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
    const auto page =
        readLayout<BossLayer, SystemNoticeLayer, HintBubble, CardLayer, ScrollBarLayer>(BossLayer::kLayout);
    if (!page)
        return;
    m_page = page;
    page->setOwnerRef(&m_page);
    if (clearChecks)
        page->clearChecks();
    changeScene(page, BossLayer::kLayout);
}

BossRankMediator::BossRankMediator()
{
    on(Notify::SHOW_RANK_LAYER, [this](const mvc::Notification&) { _showBossRankLayer(kBossRankView); });
    on(Notify::MY_BOSS_RANK_LIST_DATA_CHANGED, [this](const mvc::Notification&) {
        const auto screen = m_screen.lock();
        if (!screen)
            return;
        // The list around the player exists only once its tab has been opened, but the screen's
        // own place label is refreshed either way.
        if (auto* list = screen->myRankList())
            list->refreshListData();
        screen->refreshMyRank();
    });
    on(Notify::BOSS_PAGE_RANK_LIST_DATA_CHANGED, [this](const mvc::Notification&) {
        if (const auto screen = m_screen.lock(); screen && screen->rankList())
            screen->rankList()->refreshListData();
    });
    on(Notify::SHOW_REWARD_BIG_CARD, [this](const mvc::Notification& notification) {
        const auto screen = m_screen.lock();
        if (const auto* reward = notification.body<qv_res::BossReward>(); screen && reward)
            screen->showCard(*reward);
    });
    forward(Notify::BOSS_CLOSE_BIG_CARD, m_screen, &BossRankLayer::closeBigCard);
}

void BossRankMediator::_showBossRankLayer(int view)
{
    const auto screen =
        readLayout<BossRankLayer, SystemNoticeLayer, HintBubble, ScrollBarLayer>(BossRankLayer::kLayout);
    if (!screen)
        return;
    m_screen = screen;
    screen->setOwnerRef(&m_screen);
    // The view is chosen before the scene changes, so the screen already holds its list when it is
    // entered.
    screen->showView(view);
    changeScene(screen, BossRankLayer::kLayout);
}
