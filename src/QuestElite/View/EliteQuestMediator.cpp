/*
 * Ties the elite map screen to the notifications meant for it. The constructor binds them to
 * `m_screen` while that is still empty, and loadMapLayer() later points it at the screen that it
 * has just read.
 */
#include "QuestElite/View/EliteQuestMediator.h"

#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Notifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/View/EliteLevelButton.h"
#include "QuestElite/View/EliteQuestMapLayer.h"

using namespace engine;
using Notify = EliteQuestNotifications;

EliteQuestMediator::EliteQuestMediator()
{
    forward(Notify::ENLARGE_CARD, m_screen, [](EliteQuestMapLayer& map, const mvc::Notification& notification) {
        if (auto* button = notification.body<EliteLevelButton>())
            map.enlargeCard(*button);
    });
    forward(Notify::REDUCE_CARD, m_screen, &EliteQuestMapLayer::reduceCard);
    forward(Notify::ON_LEVEL_NODE_CLICK, m_screen, [](EliteQuestMapLayer& map, const mvc::Notification& notification) {
        map.popupLevelInfoPanel(notification.number());
    });
    forward(Notify::LEVEL_BUTTON_UNSELECT, m_screen, &EliteQuestMapLayer::popdownInfoPanel);
    // A new fight count takes the full refreshMap(), so the map also centres on the located level
    // again.
    forward(Notify::ELITE_FIGHT_COUNT_REFRESH, m_screen, &EliteQuestMapLayer::refreshMap);
    forward(Notifications::UPDATE_ENERGY, m_screen, &EliteQuestMapLayer::refreshEnergy);
}

Ref<EliteQuestMapLayer> EliteQuestMediator::loadMapLayer()
{
    // `m_screen` is weak, so the caller has to hold the returned reference to keep the screen
    // alive.
    const auto screen = readLayout<EliteQuestMapLayer, EnergyCountDownLayer>(EliteQuestMapLayer::kLayout);
    m_screen = screen;
    return screen;
}
