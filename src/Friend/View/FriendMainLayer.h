#pragma once

#include "engine/base/Log.h"

#include "Common/UI/GameScreen.h"
#include "engine/widget/Button.h"

class FriendListTab;
class ChatRecordList;
class FriendShakeLayer;
class InviteListLayer;
class SearchResultLayer;
class ScrollBarLayer;
class HintBubble;

namespace engine {
class EditBox;
}

/// The views of the friend screen. The search result slides over the others.
enum class FriendViewType { List, Conversations, Shake, Invitations, SearchResult };

/// The row of tabs. A disabled tab is the one shown.
class FriendButtonLayer : public engine::Layer {
public:
    ~FriendButtonLayer() override { engine::logInfo("FriendButtonLayer::~FriendButtonLayer(void)"); }
    enum FriendTab { ListTab, ConversationsTab, InvitationsTab, ShakeTab };

    void setButtonState(FriendTab tab);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void onListClick();
    void onChuanshuClick();
    void onInviteClick();
    void onShakeClick();

    engine::Ref<engine::Button> m_listButton, m_inviteButton, m_messageButton, m_shakeButton;
};

/// Looks for players by name, or at random.
class FriendSearchBox : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void onSearchClick();
    void onSearchRandomClick();

    engine::Ref<engine::EditBox> m_input;
    engine::Ref<engine::Label> m_inputTipsLabel;
    engine::Ref<engine::Button> m_inputBtn, m_normalSearchBtn, m_randomSearchBtn;
};

/// The friend screen: the friend list, the conversations, the shake page, the invitations and a search result over
/// them, with the tabs, the search box, the friend count and the visit of all friends. Its mediator knows it by a
/// `Weak`; the views are made when first shown and live as long as the screen.
class FriendMainLayer : public GameScreen {
public:
    ~FriendMainLayer() override { engine::logInfo("FriendMainLayer::~FriendMainLayer(void)"); }
    static constexpr const char* kLayout = "social_friend_main.ccbi";

    void showFriendList();
    void showConversations();
    void showShakePage();
    void showInvitations();
    /// Slides the search result in. It is made on first use.
    SearchResultLayer& showSearchResult();
    void changeView(FriendViewType view);
    FriendViewType currentView() const { return m_currentView; }
    bool isSearchResultShown() const { return m_searchResultShown; }

    void refreshUI();
    void refreshVisistState();

    FriendListTab* friendList() const { return m_friendList.get(); }
    ChatRecordList* conversations() const { return m_conversations.get(); }
    SearchResultLayer* searchResult() const { return m_searchResult.get(); }
    FriendShakeLayer* shakePage() const { return m_shakePage.get(); }
    FriendButtonLayer& tabs() const { return *m_buttonsNode; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void goBack() override;
    void navigate() override;
    void onVisitAllClick();
    engine::Node* viewNode(FriendViewType view) const;
    void decodeRowsAhead();

    FriendViewType m_currentView = FriendViewType::List;
    bool m_searchResultShown = false;
    engine::Node* m_shownView = nullptr;

    engine::Ref<FriendListTab> m_friendList;
    engine::Ref<ChatRecordList> m_conversations;
    engine::Ref<FriendShakeLayer> m_shakePage;
    engine::Ref<InviteListLayer> m_invitations;
    engine::Ref<SearchResultLayer> m_searchResult;

    engine::Ref<engine::Node> m_longBack, m_smallBack, m_shadeBack, m_rectNode, m_chatRecordRectNode, m_visitNode,
        m_friendNumNode, m_unfoldRect, m_normalRect, m_recordItemRect;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_visitAllButton;
    engine::Ref<FriendButtonLayer> m_buttonsNode;
    engine::Ref<FriendSearchBox> m_searchBox;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Label> m_visitTip1, m_visitTip2, m_friendNumLabel, m_blankTips, m_recordBlankTips;
    engine::Ref<HintBubble> m_inviteHintBubble, m_chatHintBubble;
};
