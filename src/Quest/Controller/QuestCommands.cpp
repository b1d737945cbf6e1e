/*
 * Opens the campaign's screens, moves the frontier on and books the server's replies about dungeon
 * info and treasures. The commands keep no state of their own: the reply handlers change
 * QuestProxy first and send their refresh notifications afterwards. A reply is matched with its
 * question by taking an entry from the proxy's unanswered requests, which tells the drama that it
 * is about.
 */
#include "Quest/Controller/QuestCommands.h"

#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "Quest/View/QuestMediator.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kChapterSceneTag = 99;

void tellQuest(std::string_view name)
{
    mvc::send(ModuleNames::QUEST, name);
}

} // namespace

void ShowQuestListCMD::execute(const mvc::Notification& notification)
{
    if (const auto& quest = proxy<QuestProxy>(); quest.m_isSweeping) {
        logDebug("ShowQuestListCMD SHOW_SWEEPSLAYER");
        return sendNotification(QuestNotifications::SHOW_SWEEPSLAYER, quest.m_sweepLevel);
    }
    TextureCache::instance().purgeIfOverLimit();
    const auto screen = mediator<QuestMediator>().loadListLayer();
    if (!screen)
        return;
    if (const int level = notification.number(); level > 0)
        screen->lockToLevel(level);
    screen->readAhead();
    changeScene(screen, QuestListLayer::kLayout);
    screen->parent()->setTag(kChapterSceneTag);
}

void ShowQuestMapCMD::execute(const mvc::Notification&)
{
    changeScene(mediator<QuestMediator>().loadMapLayer(), QuestMapLayer::kLayout);
}

void UpdateQuestStateCMD::execute(const mvc::Notification&)
{
    auto& quest = proxy<QuestProxy>();
    quest.updateFrontier(playerLevel());
    // Copied after the frontier has moved; the other way round, the selection would stay behind on
    // the old drama.
    if (quest.m_isCurDramaSelected)
        quest.m_selectedDrama = quest.m_curDrama;
    logDebug("campaign frontier: {} {}", quest.m_curDrama, quest.m_curLevel);
}

void GetDungeonInfoAckCMD::onReply(const qv_proto::GetDungeonInfoAck& ack)
{
    auto& quest = proxy<QuestProxy>();
    // Taken before `ret` is looked at, so that a refused reply uses up its entry too.
    const auto drama = quest.m_infoRequests.take();
    if (!drama || ack.ret != 0)
        return;
    quest.applyDramaInfo(*drama, ack);
    tellQuest(QuestNotifications::REFRESH_STARS);
    tellQuest(QuestNotifications::REFRESH_TREASURE);
}

void RealDungeonRewardAckCMD::onReply(const qv_proto::RealDungeonRewardAck& ack)
{
    auto& quest = proxy<QuestProxy>();
    const auto request = quest.m_treasureRequests.take();
    if (!request)
        return;
    quest.setTreasureTaken(*request, ack.ret == 0);
    tellQuest(QuestNotifications::REFRESH_TREASURE);
    if (ack.ret != 0)
        return;
    // A player who has gone elsewhere meanwhile stays there.
    const auto* screen = mediator<QuestMediator>().listLayer();
    const bool rebuilds = request->treasure == Treasure::Pass && screen && screen->isRunning();
    mediator<QuestMediator>().showTreasureGains(GoodsAddInfo::of(ack.rewards), rebuilds);
    if (request->treasure != Treasure::Pass)
        return;
    // getLocateDrama() counts a drama as done only with its pass treasure taken, so opening this
    // one can move the drama to locate, say from 101 to 102. The update is therefore sent before
    // the list is shown again. The full-star treasure has no part in the frontier.
    tellQuest(QuestNotifications::UPDATE_QUEST_STATE);
    if (rebuilds)
        tellQuest(QuestNotifications::SHOW_QUEST_LIST);
}
