#include "Quest/View/QuestMediator.h"

#include "Common/Util/Layouts.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "QuestElite/View/EnergyCountDownLayer.h"

using namespace engine;
using Notify = QuestNotifications;

QuestMediator::QuestMediator()
{
    for (const char* name : {Notify::SET_LIST_POSITION, Notify::LOCK_LIST_POSITION}) {
        onList(name, [](QuestListLayer& list, const mvc::Notification& notification) {
            if (const auto* position = notification.body<Vec2>())
                list.m_listPosition = *position;
        });
    }
    onList(Notify::ON_LEVELBUTTON_CLICK, [](QuestListLayer& list, const mvc::Notification& notification) {
        if (auto* button = notification.body<QuestLevelButton>())
            list.onLevelButtonClick(*button);
    });
    onList(Notify::ENLARGE_CARD, [](QuestListLayer& list, const mvc::Notification& notification) {
        if (auto* button = notification.body<QuestLevelButton>())
            list.enlargeCard(*button);
    });
    onList(Notify::LOCK_MAP, [](QuestListLayer& list, const mvc::Notification& notification) {
        list.lockMap(notification.number<bool>());
    });
    onList(Notify::REDUCE_CARD, &QuestListLayer::reduceCard);
    onList(Notify::LEVEL_BUTTON_UNSELECT, &QuestListLayer::levelButtonUnSelect);
    onList(Notify::REFRESH_STARS, &QuestListLayer::refreshStar);
    onList(Notify::REFRESH_TREASURE, &QuestListLayer::refreshTreasure);
    onList(Notify::REFRESH_REWARDS, &QuestListLayer::setRewardBubble);
    // WIRE SweepsLayer, for SHOW_SWEEPSLAYER and UPDATE_SWEEP_ENERGY
}

Ref<QuestListLayer> QuestMediator::loadListLayer()
{
    const auto screen = readLayout<QuestListLayer, RewardBubble, EnergyCountDownLayer>(QuestListLayer::kLayout);
    m_listLayer = screen;
    return screen;
}

Ref<QuestMapLayer> QuestMediator::loadMapLayer()
{
    return readLayout<QuestMapLayer, QuestMapNodeLayer, RewardBubble>(QuestMapLayer::kLayout);
}

void QuestMediator::onList(std::string_view name, void (QuestListLayer::*method)())
{
    onList(name, [method](QuestListLayer& list, const mvc::Notification&) { (list.*method)(); });
}

void QuestMediator::onList(std::string_view name,
                           std::function<void(QuestListLayer&, const mvc::Notification&)> handler)
{
    on(name, [this, handler = std::move(handler)](const mvc::Notification& notification) {
        if (const auto list = m_listLayer.lock())
            handler(*list, notification);
    });
}
