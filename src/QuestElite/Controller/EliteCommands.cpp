/*
 * Opens the elite campaign's map and keeps its fight counts up to date. Showing the map also sends
 * the notification that asks the server for the counts; the reply updates the counts and both keys
 * in the models, and only then announces the refresh, so that listeners read new values.
 */
#include "QuestElite/Controller/EliteCommands.h"

#include "Common/Util/FeatureUnlockCheck.h"
#include "Home/Model/GoodsProxy.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/EliteQuestMapLayer.h"
#include "QuestElite/View/EliteQuestMediator.h"
#include "net/service/NetRequest.h"

namespace {

constexpr int kEliteSceneTag = 100;

} // namespace

void ShowEliteQuestMapCMD::execute(const mvc::Notification& notification)
{
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::EliteCampaign))
        return FeatureUnlockCheck::tellUnlockLevel(FeatureKey::EliteCampaign);
    auto& elite = proxy<EliteQuestProxy>();
    // The map is set to the frontier level first; a level in the notification's body is applied to
    // the screen afterwards.
    elite.m_locateLevel = elite.m_frontierLevel;
    elite.loadEliteMap(EliteQuestProxy::kMap);
    sendNotification(EliteQuestNotifications::SYNC_ELITE_FIGHT_COUNT);

    const auto screen = mediator<EliteQuestMediator>().loadMapLayer();
    if (!screen)
        return;
    if (notification.hasBody())
        screen->lockToLevel(notification.number());
    changeScene(screen, EliteQuestMapLayer::kLayout);
    // Follows changeScene, which gives the screen the parent that is tagged here.
    screen->parent()->setTag(kEliteSceneTag);
}

void GetEliteDungeonFightCountCMD::execute(const mvc::Notification&)
{
    NetRequest::sendGetDungeonFightCountReq();
}

void GetEliteDungeonFightCountAck::onSuccess(const qv_proto::GetEliteDungeonFightCountAck& ack)
{
    proxy<EliteQuestProxy>().updateFightCounts(ack);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kAgateKey, ack.agate_key_count);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kGoldKey, ack.gold_key_count);
    mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::ELITE_FIGHT_COUNT_REFRESH);
}
