/*
 * Runs the friend screen: it swaps the friend list, conversations, shake page and invitations in
 * one place, slides a search result over them, and sends searches and visits to the server. A tab
 * click sends a notification, and FriendMainMediator answers by calling back a show method here.
 * That method makes its view on first use and passes it to changeView, which records the state,
 * swaps the nodes and ends in refreshUI. What is visible follows from m_currentView and
 * m_searchResultShown, so both must be set before refreshUI runs.
 */
#include "Friend/View/FriendMainLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Common/Util/StringUtil.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/ChatRecordList.h"
#include "Friend/View/FriendListTab.h"
#include "Friend/View/FriendMediators.h"
#include "Friend/View/FriendSearchViews.h"
#include "Friend/View/FriendShakeLayer.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"

#include <algorithm>

using namespace engine;
using Notify = FriendNotifications;

namespace {

constexpr int kNoNameRow = 12007;
constexpr std::size_t kMostNameBytes = 49; // the record's 50 bytes end with a NUL
constexpr std::uint8_t kRandomPlayers = 10;
constexpr float kSlideSeconds = 0.5f;
// The views at 9 rank below the 10 that onLoaded gives the tabs, and the search result at 11 ranks
// above it.
constexpr int kViewZ = 9;
constexpr int kSearchResultZ = 11;

// The handlers that FriendMainMediator registers take these up: SHOW_SHAKE, for one, comes back to
// this screen as showShakePage.
void tell(const char* notification)
{
    mvc::send(ModuleNames::FRIEND, notification);
}

void goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

} // namespace

// The tabs

void FriendButtonLayer::bind(Binder& layout)
{
    layout.member("listButton", m_listButton);
    layout.member("inviteButton", m_inviteButton);
    layout.member("messageButton", m_messageButton);
    layout.member("shakeButton", m_shakeButton);
    layout.selector("onListClick", &FriendButtonLayer::onListClick);
    layout.selector("onInviteClick", &FriendButtonLayer::onInviteClick);
    layout.selector("onChuanshuClick", &FriendButtonLayer::onChuanshuClick);
    layout.selector("onShakeClick", &FriendButtonLayer::onShakeClick);
}

void FriendButtonLayer::onLoaded()
{
    for (Button* button : {m_listButton.get(), m_inviteButton.get(), m_messageButton.get(), m_shakeButton.get()})
        button->setZoomOnTouch(false);
    // Matches the List that m_currentView starts with.
    setButtonState(ListTab);
}

// Disables the button of the given tab and enables the other three, so the tab being shown cannot
// be clicked again. The show methods for the list and the conversations call it too, since those
// views can be opened without a click on a tab.
void FriendButtonLayer::setButtonState(FriendTab tab)
{
    m_listButton->setEnabled(tab != ListTab);
    m_messageButton->setEnabled(tab != ConversationsTab);
    m_inviteButton->setEnabled(tab != InvitationsTab);
    m_shakeButton->setEnabled(tab != ShakeTab);
}

void FriendButtonLayer::onListClick()
{
    tell(Notify::SHOW_FRIEND_LISTTAB);
    setButtonState(ListTab);
}

void FriendButtonLayer::onChuanshuClick()
{
    setButtonState(ConversationsTab);
    tell(Notify::SHOW_FRIEND_CHUANSHU);
}

// showInvitations and showShakePage leave the tabs as they are, so the clicks for those two must
// mark the tab themselves.
void FriendButtonLayer::onInviteClick()
{
    setButtonState(InvitationsTab);
    tell(Notify::SHOW_FRIEND_INVITE_LIST);
}

void FriendButtonLayer::onShakeClick()
{
    setButtonState(ShakeTab);
    tell(Notify::SHOW_SHAKE);
}

// The search box

void FriendSearchBox::bind(Binder& layout)
{
    layout.member("input", m_input);
    layout.member("inputTipsLabel", m_inputTipsLabel);
    layout.member("inputBtn", m_inputBtn);
    layout.member("normalSearchBtn", m_normalSearchBtn);
    layout.member("randomSearchBtn", m_randomSearchBtn);
    layout.selector("onSearchClick", &FriendSearchBox::onSearchClick);
    layout.selector("onSearchRandomClick", &FriendSearchBox::onSearchRandomClick);
}

void FriendSearchBox::onLoaded()
{
    m_input->setMaxLength(kMostNameBytes);
    m_input->setReturnType(ReturnKey::Search);
    m_input->editingBegan.connect(this, [this](EditBox*) { m_inputTipsLabel->setVisible(false); });
    // The return key takes the same path as the search button, including its check for an empty
    // name.
    m_input->returned.connect(this, [this](EditBox*) { onSearchClick(); });
}

void FriendSearchBox::onSearchClick()
{
    const std::string& typed = m_input->text();
    // An empty name is refused here, before any request is sent.
    if (typed.empty()) {
        showErrorText(kNoNameRow);
        return;
    }
    qv_proto::ActorSearchCtx context{};
    // The limit counts bytes, not characters: a name of 17 three-byte characters takes 51 bytes,
    // two more than fit before the closing NUL.
    ombrel_kbr::setText(context.name_ctx.name, utf8::cutToBytes(typed, kMostNameBytes));
    NetRequest::sendActorSearchReq(qv_proto::SEARCH_BY_NAME, context);
}

void FriendSearchBox::onSearchRandomClick()
{
    qv_proto::ActorSearchCtx context{};
    context.random_ctx.count = kRandomPlayers;
    NetRequest::sendActorSearchReq(qv_proto::SEARCH_RANDOM, context);
}

// The screen

void FriendMainLayer::bind(Binder& layout)
{
    layout.member("longBack", m_longBack);
    layout.member("smallBack", m_smallBack);
    layout.member("shadeBack", m_shadeBack);
    layout.member("backButton", m_backButton);
    layout.member("homeButton", m_homeButton);
    layout.member("visitAllButton", m_visitAllButton);
    layout.member("buttonsNode", m_buttonsNode);
    layout.member("rectNode", m_rectNode);
    layout.member("chatRecordRectNode", m_chatRecordRectNode);
    layout.member("scrollBar", m_scrollBar);
    layout.member("visitNode", m_visitNode);
    layout.member("visitTip1", m_visitTip1);
    layout.member("visitTip2", m_visitTip2);
    layout.member("friendNumNode", m_friendNumNode);
    layout.member("friendNumLabel", m_friendNumLabel);
    layout.member("SearchBox", m_searchBox);
    layout.member("unfoldRect", m_unfoldRect);
    layout.member("normalRect", m_normalRect);
    layout.member("inviteHintBubble", m_inviteHintBubble);
    layout.member("chatHintBubble", m_chatHintBubble);
    layout.member("blankTips", m_blankTips);
    layout.member("recordBlankTips", m_recordBlankTips);
    layout.member("recordItemRect", m_recordItemRect);
    layout.selector("onHomeClick", &FriendMainLayer::navigate);
    layout.selector("onChangeClick", &FriendMainLayer::goBack);
    layout.selector("onVisitAllClick", &FriendMainLayer::onVisitAllClick);
}

void FriendMainLayer::onLoaded()
{
    m_inviteHintBubble->addHintKeys({"friendInvite"});
    m_chatHintBubble->addHintKeys({"friendChatRecord", "offlineFriendChat"});
    m_buttonsNode->setZOrder(10);
    m_inviteHintBubble->setZOrder(11);
    m_chatHintBubble->setZOrder(11);
    m_blankTips->setVisible(false);
    // These rectangles only lend their sizes: normalRect and unfoldRect to the rows of the friend
    // list, recordItemRect to those of the conversations. They are measured later but never shown.
    m_normalRect->setVisible(false);
    m_unfoldRect->setVisible(false);
    m_recordItemRect->setVisible(false);
    decodeRowsAhead();
}

/// The search result is made with the first answer to a search, and the rows of players with the players that they
/// show: found or inviting, whose folded team reads a card's picture, and the first friend of a player who had none.
/// Listing their pictures parses their layouts here, and the worker decodes them while the player types a name or
/// reads the list, so that an answer's frame only uploads them. Their textures are made only as they show, so that
/// the atlas places them as it would have.
void FriendMainLayer::decodeRowsAhead()
{
    // Layouts may share pictures. The search through the names gathered so far drops repeats, so
    // each file is listed once, in the order of its first appearance.
    std::vector<std::string> pictures;
    for (const char* layout :
         {SearchResultLayer::kLayout, FriendSearchItemLayer::kLayout, FriendListItemLayer::kLayout})
        for (std::string& picture : layoutPictureFiles(layout))
            if (std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(std::move(picture));
    TextureCache::instance().decodeAhead(pictures, this);
}

void FriendMainLayer::onEnter()
{
    GameScreen::onEnter();
    // Read from the model again at each entry, because onVisitAllClick disables the button as soon
    // as its request is sent.
    m_visitAllButton->setEnabled(!proxy<FriendProxy>().isAllVisited());
    TextAlignUtil::alignNameGrowText(m_visitTip1, m_visitTip2, 10 * Global::g_scale);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Friends);
    refreshUI();
}

// Works out the visibility of the shared parts afresh from the current view and the search flag,
// so it may be called at any time. With the list under a search result, listShown is false: the
// friend count, visit node, search box and scroll bar go, and longBack takes the place of
// smallBack.
void FriendMainLayer::refreshUI()
{
    const auto& friends = proxy<FriendProxy>();
    m_friendNumLabel->setText(fmt::format("{}/{}", friends.m_totalFriendCount, proxy<PlayerProxy>().getFriendMax()));
    const bool listShown = m_currentView == FriendViewType::List && !m_searchResultShown;
    for (Node* node : {m_friendNumNode.get(), m_visitNode.get(), m_smallBack.get(), static_cast<Node*>(m_searchBox),
                       static_cast<Node*>(m_scrollBar)})
        node->setVisible(listShown);
    m_longBack->setVisible(!listShown);
    m_recordBlankTips->setVisible(m_currentView == FriendViewType::Conversations && !m_searchResultShown &&
                                  proxy<FriendProxy>().m_chatRecords.empty());
    m_blankTips->setVisible(listShown && friends.m_totalFriendCount == 0);
    // The list and the conversations share one scroll bar. The loop above has just hidden it for
    // every view but the list, so this must come after the loop.
    if (m_currentView == FriendViewType::Conversations)
        m_scrollBar->setVisible(!m_searchResultShown);
}

void FriendMainLayer::refreshVisistState()
{
    m_visitAllButton->setEnabled(!proxy<FriendProxy>().isAllVisited());
    if (m_friendList)
        m_friendList->refreshVisistState();
}

// Gives null for a view that has not been made yet.
Node* FriendMainLayer::viewNode(FriendViewType view) const
{
    switch (view) {
    case FriendViewType::List: return m_friendList;
    case FriendViewType::Conversations: return m_conversations;
    case FriendViewType::Shake: return m_shakePage;
    case FriendViewType::Invitations: return m_invitations;
    case FriendViewType::SearchResult: return m_searchResult;
    }
    return nullptr;
}

// A search result sets only the flag and leaves m_currentView alone, so that
// changeView(currentView()) closes it. From the conversations, for example, m_currentView stays
// Conversations while the result is up, and closing returns there.
void FriendMainLayer::changeView(FriendViewType view)
{
    m_searchResultShown = view == FriendViewType::SearchResult;
    if (!m_searchResultShown)
        m_currentView = view;
    if (m_searchResult) {
        // Ends a slide still under way. Otherwise the hide at the end of a slide out could still
        // strike a result that has just been called back.
        m_searchResult->stopAllActions();
        // At 0 the result is in place, and at minus its own height it lies just below: one 640
        // high rests at -640.
        const float y = m_searchResultShown ? 0 : -m_searchResult->contentSize().height;
        const auto slide = act::moveTo(kSlideSeconds, {m_searchResult->position().x, y});
        // Out of the way it is hidden too, since a tall screen shows more than the design's height.
        if (m_searchResultShown) {
            // The last slide out ended by hiding it, so it must be made visible before it moves
            // in.
            m_searchResult->setVisible(true);
            m_searchResult->runAction(slide);
        } else {
            m_searchResult->runAction(act::sequence({slide, act::hide()}));
        }
        m_searchResult->setTouchEnabled(m_searchResultShown);
    }
    // What lies under the search result takes no touches meanwhile.
    if (m_shownView)
        m_shownView->setVisible(!m_searchResultShown);
    if (!m_searchResultShown) {
        Node* shown = viewNode(view);
        // Taking the old view out of the tree does not destroy it, since the screen's Ref members
        // hold it. That also keeps the plain pointer m_shownView valid.
        if (m_shownView && m_shownView != shown)
            m_shownView->removeFromParent();
        // A view that was only covered by the search result still has its parent and must not be
        // added a second time.
        if (shown && !shown->parent())
            addChild(shown, kViewZ);
        if (shown)
            shown->setVisible(true);
        m_shownView = shown;
        if (view == FriendViewType::List && m_friendList)
            m_friendList->refreshVisistState();
    }
    // Comes last, since it reads the two state members set at the top.
    refreshUI();
}

void FriendMainLayer::showFriendList()
{
    // The list is made once per screen, so the reload is asked for only on the first showing. A
    // later return to the tab just shows the model's data again through setData.
    if (!m_friendList) {
        m_friendList =
            FriendListTab::create(m_rectNode, m_normalRect->contentSize(), m_unfoldRect->contentSize(), m_scrollBar);
        // A list held since sign-in tells who was online then, so the screen asks for it afresh as it opens.
        proxy<FriendProxy>().reloadFriendData();
    }
    changeView(FriendViewType::List);
    m_buttonsNode->setButtonState(FriendButtonLayer::ListTab);
    m_friendList->setData();
}

void FriendMainLayer::showConversations()
{
    if (!m_conversations)
        m_conversations = ChatRecordList::create(m_chatRecordRectNode, m_recordItemRect->contentSize(), m_scrollBar,
                                                 m_recordBlankTips);
    changeView(FriendViewType::Conversations);
    m_buttonsNode->setButtonState(FriendButtonLayer::ConversationsTab);
    // The batch size goes out as one byte, so getOfflineReqPerCount must stay within 255: 300
    // would be sent as 44.
    if (proxy<FriendProxy>().m_offlineChatCount > 0)
        NetRequest::sendGetOfflineFChatReq(static_cast<std::uint8_t>(proxy<FriendProxy>().getOfflineReqPerCount()));
}

void FriendMainLayer::showShakePage()
{
    // The mediator loads the page so that it can keep its own weak link to it, while the Ref here
    // keeps the page alive.
    if (!m_shakePage)
        m_shakePage = mediator<FriendShakeMediator>().loadLayer();
    changeView(FriendViewType::Shake);
}

void FriendMainLayer::showInvitations()
{
    if (!m_invitations)
        m_invitations = mediator<FriendInviteMediator>().loadInviteListLayer();
    changeView(FriendViewType::Invitations);
}

SearchResultLayer& FriendMainLayer::showSearchResult()
{
    if (!m_searchResult) {
        m_searchResult = readLayout<SearchResultLayer>(SearchResultLayer::kLayout);
        addChild(m_searchResult, kSearchResultZ);
        // Starts below the screen, so that the first changeView has a distance to slide it. It is
        // added here and not by changeView, and stays a child from then on.
        m_searchResult->setPosition({0, -m_searchResult->contentSize().height});
    }
    changeView(FriendViewType::SearchResult);
    return *m_searchResult;
}

void FriendMainLayer::onVisitAllClick()
{
    // Zero stands for no single friend, as does the id in the request below.
    proxy<FriendProxy>().m_visitFriendId = 0;
    // The button is disabled only if the call reports success. After a failure it stays enabled
    // and the player can tap again.
    if (NetRequest::sendFriendVisitReq(qv_proto::VISIT_ALL_FRIENDS, 0))
        m_visitAllButton->setEnabled(false);
}

// With a search result open, back closes only the result. It goes through the mediator, which also
// resets the shake page's result flag.
void FriendMainLayer::goBack()
{
    if (m_searchResultShown)
        tell(Notify::CLOSE_SEARCH_RESULT);
    else
        goHome();
}

// Leaves for home even while a search result is open, unlike goBack.
void FriendMainLayer::navigate()
{
    goHome();
}
