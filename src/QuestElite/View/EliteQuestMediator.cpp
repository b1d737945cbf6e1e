#include "QuestElite/View/EliteQuestMediator.h"

#include "Common/Util/Layouts.h"
#include "Main/Notifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/View/EliteLevelButton.h"
#include "QuestElite/View/EliteQuestMapLayer.h"
#include "QuestElite/View/EnergyCountDownLayer.h"

using namespace engine;
using Notify = EliteQuestNotifications;

EliteQuestMediator::EliteQuestMediator()
{
    onScreen(Notify::ENLARGE_CARD, [](EliteQuestMapLayer& map, const mvc::Notification& notification) {
        if (auto* button = notification.body<EliteLevelButton>())
            map.enlargeCard(*button);
    });
    onScreen(Notify::REDUCE_CARD, &EliteQuestMapLayer::reduceCard);
    onScreen(Notify::ON_LEVEL_NODE_CLICK, [](EliteQuestMapLayer& map, const mvc::Notification& notification) {
        map.popupLevelInfoPanel(notification.number());
    });
    onScreen(Notify::LEVEL_BUTTON_UNSELECT, &EliteQuestMapLayer::popdownInfoPanel);
    onScreen(Notify::ELITE_FIGHT_COUNT_REFRESH, &EliteQuestMapLayer::refreshMap);
    onScreen(Notifications::UPDATE_ENERGY, &EliteQuestMapLayer::refreshEnergy);
}

Ref<EliteQuestMapLayer> EliteQuestMediator::loadMapLayer()
{
    const auto screen = readLayout<EliteQuestMapLayer, EnergyCountDownLayer>(EliteQuestMapLayer::kLayout);
    m_screen = screen;
    return screen;
}
