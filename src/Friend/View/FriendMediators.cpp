/*
 * Connects the friend module's notifications and server answers to the views of the friend screen.
 * The mediators hold their layers by weak links and lock them before use, so an answer that
 * arrives after the screen has gone is dropped. FriendMainMediator builds the screen and passes
 * searches, list changes and refreshes on to it. The mediators for invitations and the shake page
 * load their layers on request and hand the ownership to FriendMainLayer, which makes each view on
 * first use, so a view may still be null while the screen is up.
 */
#include "Friend/View/FriendMediators.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/PagedListView.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Friend/FriendNotifications.h"
#include "Friend/View/ChatRecordList.h"
#include "Friend/View/FriendListTab.h"
#include "Friend/View/FriendMainLayer.h"
#include "Friend/View/FriendSearchViews.h"
#include "Friend/View/FriendShakeLayer.h"
#include "Main/Game.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = FriendNotifications;

namespace {

constexpr int kNobodyFoundRow = 12005;
constexpr float kHistoryDelay = 0.5f;

} // namespace

// The main screen

FriendMainMediator::FriendMainMediator()
{
    // This one builds a new screen, while SHOW_FRIEND_LISTTAB below only switches the view of the
    // screen that m_mainLayer already points to.
    on(Notify::SHOW_FRIEND_LIST, &FriendMainMediator::showFriendList);
    forward(Notify::SHOW_FRIEND_LISTTAB, m_mainLayer, &FriendMainLayer::showFriendList);
    on(Notify::SHOW_FRIEND_CHUANSHU, &FriendMainMediator::showConversations);
    forward(Notify::SHOW_FRIEND_INVITE_LIST, m_mainLayer, &FriendMainLayer::showInvitations);
    forward(Notify::SHOW_SHAKE, m_mainLayer, [](FriendMainLayer& main) {
        main.showShakePage();
        // Sent each time the shake page is shown, not just when it is first made.
        NetRequest::sendActorShakeRegisterReq();
    });
    on(Notify::SHOW_FRIEND_SEARCH_RESULT, &FriendMainMediator::showSearchResult);
    on(Notify::SHOW_SHAKE_SEARCH_RESULT, &FriendMainMediator::showShakeResult);
    on(Notify::CLOSE_SEARCH_RESULT, &FriendMainMediator::closeSearchResult);
    forward(Notify::CHAT_FRIENDS_REFRESH, m_mainLayer, [](FriendMainLayer& main) {
        // Null until the conversations have been shown once; showConversations then makes them.
        if (ChatRecordList* conversations = main.conversations())
            conversations->setData();
    });
    on(Notify::FRIENDS_REFRESH, &FriendMainMediator::refreshFriendUI);
    forward(Notify::REFRESH_VISIT_STATE, m_mainLayer, &FriendMainLayer::refreshVisistState);
    forward(Notify::REFRESH_FRIEND_RANK_POS, m_mainLayer, [](FriendMainLayer& main) {
        if (FriendListTab* list = main.friendList())
            list->refreshRankPos();
    });
    forward(Notify::REFRESH_SEARCH_FRIEND_RANK_POS, m_mainLayer, [](FriendMainLayer& main) {
        if (SearchResultLayer* result = main.searchResult())
            result->refreshRankPos();
    });
    on(Notify::SET_FRIEND_LIST_DATA, &FriendMainMediator::setListData);
    on(Notify::CMD_SHOW_WRITE_INVITE_CODE_LAYER, &FriendMainMediator::showInviterPopup);
    forward(Notify::FRIENDS_SLOT_REFRESH, m_mainLayer, [this](FriendMainLayer& main) {
        // The number of slots is part of the "friends/maximum" label, so the label is refreshed
        // along with the row that sells slots.
        refreshFriendUI();
        if (FriendListTab* list = main.friendList())
            list->refreshBuyItem();
    });
}

void FriendMainMediator::_showMainPage()
{
    const auto main =
        readLayout<FriendMainLayer, ScrollBarLayer, SystemNoticeLayer, FriendButtonLayer, FriendSearchBox, HintBubble>(
            FriendMainLayer::kLayout);
    if (!main)
        return;
    // The member is only a weak link. The local reference keeps the new screen alive until
    // changeScene has taken it.
    m_mainLayer = main;
    changeScene(main, FriendMainLayer::kLayout);
    // The stored chats are read once the screen stands, so that opening it is quick.
    main->after(kHistoryDelay, [] { mvc::send(ModuleNames::FRIEND, Notify::INIT_FRIEND_CHAT_RECORD); });
}

// Always builds a new screen, even if one is up, whereas showConversations reuses a living one.
void FriendMainMediator::showFriendList()
{
    _showMainPage();
    if (const auto main = m_mainLayer.lock())
        main->showFriendList();
}

void FriendMainMediator::showConversations()
{
    if (!m_mainLayer.lock())
        _showMainPage();
    // Locked again because _showMainPage may have just set the link, or may have failed to read
    // the layout and left it empty.
    if (const auto main = m_mainLayer.lock())
        main->showConversations();
}

void FriendMainMediator::showSearchResult(const mvc::Notification& notification)
{
    const auto* reply = notification.body<qv_proto::ActorSearchAck>();
    // A search answered after the friend screen has gone belongs to no one.
    const auto main = m_mainLayer.lock();
    if (!reply || !main)
        return;
    // When nobody is found the current view stays as it is and only the message floats up.
    if (reply->each_actors().empty()) {
        floatErrorText(kNobodyFoundRow);
        return;
    }
    main->showSearchResult().setData(*reply);
}

// Needs the shake page to exist, not just the screen; without it the answer is dropped. The page
// is told the count in either case, so a search that finds nobody reaches it as 0.
void FriendMainMediator::showShakeResult(const mvc::Notification& notification)
{
    const auto* reply = notification.body<qv_proto::ActorSearchAck>();
    const auto main = m_mainLayer.lock();
    FriendShakeLayer* shake = main ? main->shakePage() : nullptr;
    if (!reply || !shake)
        return;
    const int count = static_cast<int>(reply->each_actors().size());
    if (count > 0) {
        SearchResultLayer& result = main->showSearchResult();
        // showSearchResult has just hidden the view beneath it. The shake page is to stay visible
        // behind its result, so this has to follow that call.
        shake->setVisible(true);
        shake->setIsResultShow(true);
        result.setData(*reply);
    } else {
        floatErrorText(kNobodyFoundRow);
    }
    shake->shakeMatchResult(count);
}

void FriendMainMediator::closeSearchResult()
{
    const auto main = m_mainLayer.lock();
    if (!main)
        return;
    // m_currentView never holds SearchResult, so this names the view underneath, which comes back
    // as the result slides out.
    main->changeView(main->currentView());
    if (FriendShakeLayer* shake = main->shakePage())
        shake->setIsResultShow(false);
}

void FriendMainMediator::showInviterPopup(const mvc::Notification& notification)
{
    // A friend's row sends its whole entry; a guild member's row the record of the member's code and name.
    const qv_proto::ActorFriendInfo* chosen = nullptr;
    // The type is checked before the body is read. Either way the pointer ends up as the plain
    // record, which the extended entry derives from and which holds the code and name used below.
    if (notification.carries<ActorFriendInfoEx>())
        chosen = notification.body<ActorFriendInfoEx>();
    else
        chosen = notification.body<qv_proto::ActorFriendInfo>();
    // A popup that still has a parent is on show, so a second request is ignored. Once it has
    // closed, the old one is replaced by a new popup.
    if (!chosen || (m_inviterPopup && m_inviterPopup->parent()))
        return;
    const auto popup = readLayout<FriendWriteInviteCodeLayer>(FriendWriteInviteCodeLayer::kLayout);
    if (!popup)
        return;
    m_inviterPopup = popup;
    popup->open();
    popup->setData(chosen->invcode, ombrel_kbr::textOf(chosen->name));
}

void FriendMainMediator::setListData()
{
    const auto main = m_mainLayer.lock();
    if (!main)
        return;
    if (FriendListTab* list = main->friendList())
        list->setData();
    refreshFriendUI();
}

// The id is not needed, since the whole list is reloaded from the model.
void FriendMainMediator::addFriend(std::uint64_t)
{
    const auto main = m_mainLayer.lock();
    if (!main)
        return;
    if (FriendListTab* list = main->friendList())
        list->reloadAllData();
    refreshFriendUI();
}

// The list is told the row to remove, so index must be the friend's place in the list as it is
// shown.
void FriendMainMediator::delFriend(std::uint64_t, int index)
{
    const auto main = m_mainLayer.lock();
    FriendListTab* list = main ? main->friendList() : nullptr;
    if (!list)
        return;
    list->delFriend(index);
    refreshFriendUI();
}

// Unlike the friend list, the search result finds its row by the player's id.
void FriendMainMediator::delResult(std::uint64_t actorId)
{
    if (const auto main = m_mainLayer.lock())
        if (SearchResultLayer* result = main->searchResult())
            result->delResult(actorId);
}

// Does nothing without a screen, so the handlers above may call it unchecked.
void FriendMainMediator::refreshFriendUI()
{
    if (const auto main = m_mainLayer.lock()) {
        main->refreshUI();
        main->refreshVisistState();
    }
}

// The invitations

FriendInviteMediator::FriendInviteMediator()
{
    forward(Notify::REFRESH_INVITE_LIST, m_layer, [](InviteListLayer& list, const mvc::Notification& notification) {
        // The screen keeps the invitations page alive while another tab is shown, so a successful
        // lock does not mean that the page is on screen. isRunning tells the two apart, and an
        // answer for a page out of sight is skipped.
        if (const auto* reply = notification.body<qv_proto::FriendAddListAck>(); reply && list.isRunning())
            list.setData(*reply);
    });
    forward(Notify::FRIENDS_REFRESH, m_layer, &InviteListLayer::refreshUI);
}

Ref<InviteListLayer> FriendInviteMediator::loadInviteListLayer()
{
    const auto list = readLayout<InviteListLayer, ScrollBarLayer, SystemNoticeLayer>(InviteListLayer::kLayout);
    // Only a weak link is kept. The caller must hold the returned reference, as FriendMainLayer
    // does in m_invitations, or the page is destroyed at once.
    m_layer = list;
    return list;
}

void FriendInviteMediator::setData(const qv_proto::FriendAddListAck& invitations)
{
    // No check of isRunning here: the invitations are also handed to a page that is alive but not
    // on screen.
    if (const auto list = m_layer.lock())
        list->setData(invitations);
}

void FriendInviteMediator::delItem(std::uint64_t inviterId)
{
    if (const auto list = m_layer.lock(); list && list->isRunning())
        list->delItem(inviterId);
}

// Tells the caller whether the list took the ranks. False also covers the case where no list is
// alive.
bool FriendInviteMediator::takeRanks(const qv_proto::ArenaPosQueryAck& reply)
{
    const auto list = m_layer.lock();
    return list && list->takeRanks(reply);
}

// The shake page

Ref<FriendShakeLayer> FriendShakeMediator::loadLayer()
{
    const auto page =
        readLayout<FriendShakeLayer, SystemNoticeLayer, CommonLoadingItemLayer>(FriendShakeLayer::kLayout);
    // As with the invitations, ownership goes to the caller, and this link empties when the friend
    // screen is destroyed.
    m_layer = page;
    return page;
}

// The pages that nothing opens

FriendRecommendMediator::FriendRecommendMediator()
{
    // The empty handler accepts the notification and does nothing with it.
    on(Notify::SHOW_FRIEND_RECOMMEND, [](const mvc::Notification&) {});
}

FriendBussinessCardMediator::FriendBussinessCardMediator()
{
    on(Notify::SHOW_FRIEND_BUSSINESS_CARD, [](const mvc::Notification&) {});
}
