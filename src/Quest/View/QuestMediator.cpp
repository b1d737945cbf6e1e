/*
 * Routes notifications to the quest screens and loads those screens from their layouts. The
 * constructor registers the handlers; they reach the list through m_screen, which loadListLayer()
 * sets, and the sweeps screen through m_sweepsLayer. Gains from treasures are held here rather
 * than in the list, so that they outlast a list screen that is being rebuilt.
 */
#include "Quest/View/QuestMediator.h"

#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "Quest/View/SweepsLayer.h"
#include "System/SystemNotifications.h"

using namespace engine;
using Notify = QuestNotifications;

QuestMediator::QuestMediator()
{
    // Both names just store the position. The list reads it when its picture enters, so one that
    // comes later does not move a map already in place.
    for (const char* name : {Notify::SET_LIST_POSITION, Notify::LOCK_LIST_POSITION}) {
        forward(name, m_screen, [](QuestListLayer& list, const mvc::Notification& notification) {
            if (const auto* position = notification.body<Vec2>())
                list.m_listPosition = *position;
        });
    }
    forward(Notify::ON_LEVELBUTTON_CLICK, m_screen, [](QuestListLayer& list, const mvc::Notification& notification) {
        if (auto* button = notification.body<QuestLevelButton>())
            list.onLevelButtonClick(*button);
    });
    forward(Notify::ENLARGE_CARD, m_screen, [](QuestListLayer& list, const mvc::Notification& notification) {
        // Checked here because enlargeCard() is called directly on the list, whereas
        // onLevelButtonClick() makes the same check itself.
        if (auto* button = notification.body<QuestLevelButton>(); button && list.showsLevel(*button))
            list.enlargeCard(*button);
    });
    forward(Notify::LOCK_MAP, m_screen, [](QuestListLayer& list, const mvc::Notification& notification) {
        list.lockMap(notification.number<bool>());
    });
    forward(Notify::REDUCE_CARD, m_screen, &QuestListLayer::reduceCard);
    forward(Notify::LEVEL_BUTTON_UNSELECT, m_screen, &QuestListLayer::levelButtonUnSelect);
    forward(Notify::REFRESH_STARS, m_screen, &QuestListLayer::refreshStar);
    forward(Notify::REFRESH_TREASURE, m_screen, &QuestListLayer::refreshTreasure);
    forward(Notify::REFRESH_REWARDS, m_screen, &QuestListLayer::setRewardBubble);
    on(Notify::SHOW_SWEEPSLAYER, &QuestMediator::_showSweepsLayer);
    forward(Notifications::UPDATE_ENERGY, m_screen, &QuestListLayer::refreshEnergy);
    forward(Notify::UPDATE_SWEEP_ENERGY, m_sweepsLayer, &SweepsLayer::refreshEnergy);
}

Ref<QuestListLayer> QuestMediator::loadListLayer()
{
    const auto screen = readLayout<QuestListLayer, RewardBubble, EnergyCountDownLayer>(QuestListLayer::kLayout);
    // From here on the forwarded list notifications go to this screen and no longer to the one
    // before it.
    m_screen = screen;
    return screen;
}

Ref<QuestMapLayer> QuestMediator::loadMapLayer()
{
    return readLayout<QuestMapLayer, QuestMapNodeLayer, RewardBubble>(QuestMapLayer::kLayout);
}

void QuestMediator::_showSweepsLayer(const mvc::Notification& notification)
{
    const auto screen = readLayout<SweepsLayer, EnergyCountDownLayer>(SweepsLayer::kLayout);
    if (!screen)
        return;
    m_sweepsLayer = screen;
    screen->setLevelID(notification.number());
    changeScene(screen, SweepsLayer::kLayout);
}

void QuestMediator::showTreasureGains(const GoodsAddInfo& gains, bool afterRebuild)
{
    if (gains.gains().empty())
        return;
    // Replaces gains that are still waiting. With afterRebuild they stay here until the new list's
    // onTransitionFinished() calls showPendingGains().
    m_pendingGains = gains;
    if (!afterRebuild)
        showPendingGains();
}

void QuestMediator::showPendingGains()
{
    // The exchange empties m_pendingGains before the notification goes out, so the same gains are
    // announced once, and a call with nothing pending sends nothing.
    if (const auto gains = std::exchange(m_pendingGains, std::nullopt))
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, *gains);
}
