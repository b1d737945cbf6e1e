#include "Quest/View/QuestMediator.h"

#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "Quest/View/SweepsLayer.h"
#include "QuestElite/View/EnergyCountDownLayer.h"

using namespace engine;
using Notify = QuestNotifications;

QuestMediator::QuestMediator()
{
    for (const char* name : {Notify::SET_LIST_POSITION, Notify::LOCK_LIST_POSITION}) {
        onScreen(name, [](QuestListLayer& list, const mvc::Notification& notification) {
            if (const auto* position = notification.body<Vec2>())
                list.m_listPosition = *position;
        });
    }
    onScreen(Notify::ON_LEVELBUTTON_CLICK, [](QuestListLayer& list, const mvc::Notification& notification) {
        if (auto* button = notification.body<QuestLevelButton>())
            list.onLevelButtonClick(*button);
    });
    onScreen(Notify::ENLARGE_CARD, [](QuestListLayer& list, const mvc::Notification& notification) {
        if (auto* button = notification.body<QuestLevelButton>())
            list.enlargeCard(*button);
    });
    onScreen(Notify::LOCK_MAP, [](QuestListLayer& list, const mvc::Notification& notification) {
        list.lockMap(notification.number<bool>());
    });
    onScreen(Notify::REDUCE_CARD, &QuestListLayer::reduceCard);
    onScreen(Notify::LEVEL_BUTTON_UNSELECT, &QuestListLayer::levelButtonUnSelect);
    onScreen(Notify::REFRESH_STARS, &QuestListLayer::refreshStar);
    onScreen(Notify::REFRESH_TREASURE, &QuestListLayer::refreshTreasure);
    onScreen(Notify::REFRESH_REWARDS, &QuestListLayer::setRewardBubble);
    on(Notify::SHOW_SWEEPSLAYER, &QuestMediator::_showSweepsLayer);
    on(Notify::UPDATE_SWEEP_ENERGY, [this](const mvc::Notification&) {
        if (m_sweepsLayer)
            m_sweepsLayer->refreshEnergy();
    });
}

Ref<QuestListLayer> QuestMediator::loadListLayer()
{
    const auto screen = readLayout<QuestListLayer, RewardBubble, EnergyCountDownLayer>(QuestListLayer::kLayout);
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
