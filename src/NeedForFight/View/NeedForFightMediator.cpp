/*
 * Ties the team fight's notifications to its screens. The constructor registers all handlers; a
 * show handler then creates a page, remembers it weakly and makes it the scene, while forwarded
 * notifications go straight to a method of the remembered page. The reward page's own cards report
 * back along this way too. The battle overlay is the exception: it is not created here but handed
 * over in a notification. An invitation from chat passes through a question box, with the room's
 * id kept in the model meanwhile.
 */
#include "NeedForFight/View/NeedForFightMediator.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/PopupLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "NeedForFight/Controller/RoomReplies.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/NeedForFightCreateLayer.h"
#include "NeedForFight/View/Layer/NeedForFightInviteLayer.h"
#include "NeedForFight/View/Layer/NeedForFightJoinLayer.h"
#include "NeedForFight/View/Layer/NeedForFightLayer.h"
#include "NeedForFight/View/Layer/NeedForFightRankLayer.h"
#include "NeedForFight/View/Layer/fightScene/NeedForFightSceneLayer.h"
#include "NeedForFight/View/Layer/reward/NFFightRewardLayer.h"
#include "proto/goods.h"

using namespace engine;
using Notify = NeedForFightNotifications;

namespace {

constexpr auto kTexts = "TeamFight";

NeedForFightProxy& teamFight()
{
    return proxy<NeedForFightProxy>();
}

} // namespace

NeedForFightMediator::NeedForFightMediator()
{
    listenForRoom();
    listenForRewards();
    listenForRanks();
    listenForBattle();
    on(Notify::UPDATE_NFF_AVAIABLE_COUNT_BUBBLE, &NeedForFightMediator::updateAvailableCount);
    on(Notify::NFF_ENTER_ROOM_FROM_CHAT, &NeedForFightMediator::askToEnterAdvertisedRoom);
}

// No page exists yet when these are registered. The forwards are therefore tied to the weak
// members, which the show handlers fill later, and not to a particular page.
void NeedForFightMediator::listenForRoom()
{
    on(Notify::SHOW_NEED_FOR_FIGHT_LAYER, &NeedForFightMediator::_showNeedForFightLayer);
    on(Notify::SHOW_JOIN_LAYER, &NeedForFightMediator::_showJoinLayer);
    on(Notify::SHOW_LEADER_ROOM_LAYER, &NeedForFightMediator::_showLeaderRoomLayer);
    on(Notify::SHOW_MEMBER_ROOM_LAYER, &NeedForFightMediator::_showMemberRoomLayer);
    on(Notify::SHOW_INVITE_LAYER, &NeedForFightMediator::_showInviteLayer);
    forward(Notify::FRIEND_LIST_REFRESHED, m_inviteLayer, &NeedForFightInviteLayer::showLastOnline);
    forward(Notify::UPDATE_ROOM_INFO, m_createLayer, &NeedForFightCreateLayer::_updateRoomInfo);
    forward(Notify::UPDATE_ROOM_LIST, m_joinLayer, &NeedForFightJoinLayer::_refreshRoomList);
    forward(Notify::DISABLE_READY_BTN, m_createLayer, &NeedForFightCreateLayer::_disableReadyBtn);
    forward(Notify::UPDATE_LOCK_ROOM_BTN, m_createLayer, &NeedForFightCreateLayer::updateLockRoomBtn);
    on(Notify::UPDATE_ROOM_MESSAGE, [](const mvc::Notification&) {});
}

void NeedForFightMediator::listenForRewards()
{
    // A notification that carries no goods is ignored, and the tapped card stays face down.
    forward(Notify::OPEN_TEAM_FIGHT_REWARD, m_rewardLayer, [](NFFightRewardLayer& page, const mvc::Notification& n) {
        if (const auto* goods = n.body<qv_proto::normal_goods>())
            page.openReward(*goods);
    });
    on(Notify::OPEN_TEAM_FIGHT_REWARD_CLICK, [](const mvc::Notification&) {});
    on(Notify::SHOW_TEAM_FIGHT_REWARD_LAYER, &NeedForFightMediator::_showRewardLayer);
    // A reward card posts this or NFF_FLIP_OVER at the end of its turn without knowing its page;
    // the mediator carries the news back to it.
    forward(Notify::UPDATE_REWARD_OPEN_STATUS, m_rewardLayer, &NFFightRewardLayer::updateRewardOpenStatus);
    // This only sets a flag. Next or Leave appears when the page next updates its marks, normally
    // at the end of the turn then running.
    forward(Notify::CURRENT_REWARD_ROUND_OVER_NOTIFY, m_rewardLayer, &NFFightRewardLayer::setRoundOver);
    forward(Notify::NFF_FLIP_OVER, m_rewardLayer, &NFFightRewardLayer::flipOverHandler);
}

void NeedForFightMediator::listenForRanks()
{
    on(Notify::SHOW_RANK_LOW, [this](const mvc::Notification&) { _showRankLayer(NFF_RANK_LOW); });
    on(Notify::SHOW_RANK_MID, [this](const mvc::Notification&) { _showRankLayer(NFF_RANK_MID); });
    on(Notify::SHOW_RANK_HIGH, [this](const mvc::Notification&) { _showRankLayer(NFF_RANK_HIGH); });
    on(Notify::SHOW_RANK_SELF, [this](const mvc::Notification&) { _showRankLayer(NFF_RANK_SELF); });
    // One member serves all four rankings, so an update of any list refreshes the open rank page,
    // whichever type it shows.
    for (const char* update : {Notify::UPDATE_RANK_LIST_LOW, Notify::UPDATE_RANK_LIST_MID,
                               Notify::UPDATE_RANK_LIST_HIGH, Notify::UPDATE_RANK_LIST_SELF})
        forward(update, m_rankLayer, &NeedForFightRankLayer::refresh);
}

// The forwards to the overlay have an effect only after NFF_UPDATE_FIGHT_LAYER_VALUE has handed it
// over.
void NeedForFightMediator::listenForBattle()
{
    on(Notify::NFF_SHOW_FIGHT_RESULT, &NeedForFightMediator::showFightResult);
    forward(Notify::NFF_SHOW_FIGHT_BEGIN_ANIM, m_fightOverlay, &NeedForFightSceneLayer::showFightBeginAnim);
    // The battle screen owns the overlay; once that has gone, the weak reference is empty.
    on(Notify::NFF_UPDATE_FIGHT_LAYER_VALUE,
       [this](const mvc::Notification& notification) { m_fightOverlay = notification.body<NeedForFightSceneLayer>(); });
    forward(Notify::NFF_ENABLE_SKIP, m_fightOverlay, [](NeedForFightSceneLayer& overlay) { overlay.EnableSkip(true); });
    forward(Notify::NFF_DISABLE_SKIP, m_fightOverlay,
            [](NeedForFightSceneLayer& overlay) { overlay.EnableSkip(false); });
}

void NeedForFightMediator::_showNeedForFightLayer()
{
    const auto page = NeedForFightLayer::create();
    // Remembered before the scene changes, so that a notification sent during the change already
    // finds the new page.
    m_mainPage = page;
    changeScene(page);
}

void NeedForFightMediator::_showJoinLayer()
{
    const auto page = NeedForFightJoinLayer::create();
    m_joinLayer = page;
    changeScene(page);
}

void NeedForFightMediator::_showLeaderRoomLayer()
{
    _showCreateLayer(true);
}

void NeedForFightMediator::_showMemberRoomLayer()
{
    _showCreateLayer(false);
}

// Leader and member share one page class and one weak member, so room updates reach either; only
// setLeader() tells them apart.
void NeedForFightMediator::_showCreateLayer(bool leader)
{
    const auto room = NeedForFightCreateLayer::create();
    m_createLayer = room;
    changeScene(room);
    if (room)
        room->setLeader(leader);
}

void NeedForFightMediator::_showInviteLayer()
{
    const auto page = NeedForFightInviteLayer::create();
    m_inviteLayer = page;
    changeScene(page);
}

void NeedForFightMediator::_showRewardLayer()
{
    // m_rewardLayer doesn't keep the page alive. The local reference does, until the scene has
    // taken it over.
    const auto page = NFFightRewardLayer::create();
    m_rewardLayer = page;
    // A page that already has a parent is on show and must not be made the scene a second time.
    if (page && !page->parent())
        changeScene(page);
}

void NeedForFightMediator::_showRankLayer(NFF_RANK_TYPE type)
{
    const auto page = NeedForFightRankLayer::create();
    // Set even when creation failed, so that later list updates don't go to an earlier rank page.
    m_rankLayer = page;
    if (!page)
        return;
    // The type is set first, so the page knows its ranking by the time it enters the scene.
    page->setType(type);
    changeScene(page);
}

void NeedForFightMediator::showFightResult()
{
    const auto panel = TFFightResultLayer::createTFFightResultLayer();
    if (!panel)
        return;
    m_resultLayer = panel;
    // The panel opens by itself and leaves the current scene in place, unlike the pages above.
    panel->open();
}

void NeedForFightMediator::updateAvailableCount()
{
    auto& hints = proxy<HintProxy>();
    // The hint is cleared first and filled only inside the active window: with three fights left
    // it ends at 3 during the window and at 0 outside it.
    hints.updateHint(kAvailableHint, 0);
    const auto& model = teamFight();
    if (model.isInActiveWindow())
        hints.updateHint(kAvailableHint, model.fightsLeft());
}

void NeedForFightMediator::askToEnterAdvertisedRoom(const mvc::Notification& notification)
{
    // The notification carries the id of a chat message, which the model maps to a room; a
    // negative result means there is no room to enter, and nothing is asked.
    const int room = teamFight().getRoomIdByChatId(notification.number<std::uint64_t>());
    if (room < 0)
        return;
    // The answer handler receives only the button, so the room has to wait in the model until the
    // player replies.
    teamFight().setRoomIdFromChat(room);
    constexpr auto kQuestion = "EnterRoomTips";
    if (!StringSetting::instance().hasString(kQuestion, "TeamFight"))
        return;
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, tr(kQuestion, "TeamFight"), this,
                                                        &NeedForFightMediator::_enterRoomTipsHandler));
}

// Refusing, or agreeing outside the active window, resets the stored room to -1. Only an accepted
// invitation leaves it set for the status check that follows.
void NeedForFightMediator::_enterRoomTipsHandler(MessageBoxButton button)
{
    auto& model = teamFight();
    if (button != MB_BUTTON_YES) {
        model.setRoomIdFromChat(-1);
        return;
    }
    // Tested on the answer and not when the box opens, since the window may close while the
    // question is still on the screen.
    if (!model.isInActiveWindow()) {
        model.setRoomIdFromChat(-1);
        floatRefusal(tr("NoOpenTips", kTexts));
        return;
    }
    sendNotification(Notify::CHECK_NFF_STATUS);
}
