#pragma once

// The mediators of the friend screens: the main screen and its views, the invitations and the shake page, and those of
// the pages that no screen of the game opens: a recommendation, a visiting card and a search of its own.

#include "Friend/Model/FriendProxy.h"
#include "mvc/Roles.h"
#include "proto/arena.h"

class FriendMainLayer;
class InviteListLayer;
class FriendShakeLayer;
class FriendWriteInviteCodeLayer;

/// Opens the friend screen, switches its views and passes the module's news to them.
class FriendMainMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendMainMediator";

    FriendMainMediator();

    /// The list shows a friend who has just been added.
    void addFriend(std::uint64_t actorId);
    /// Takes row `index` out of the list, or reloads it for -1. The model still holds the friend.
    void delFriend(std::uint64_t actorId, int index);
    /// Takes a player who has become a friend out of the search result.
    void delResult(std::uint64_t actorId);
    void refreshFriendUI();

private:
    void _showMainPage();
    void showFriendList();
    void showConversations();
    void showSearchResult(const mvc::Notification& notification);
    void showShakeResult(const mvc::Notification& notification);
    void closeSearchResult();
    void setListData();
    void showInviterPopup(const mvc::Notification& notification);

    engine::Weak<FriendMainLayer> m_mainLayer;
    engine::Weak<FriendWriteInviteCodeLayer> m_inviterPopup;
};

/// Keeps the list of invitations that the main screen shows.
class FriendInviteMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendInviteMediator";

    FriendInviteMediator();

    engine::Ref<InviteListLayer> loadInviteListLayer();
    void setData(const qv_proto::FriendAddListAck& invitations);
    void delItem(std::uint64_t inviterId);
    /// Whether the reply answered the invitation list's question for its inviters' arena places.
    bool takeRanks(const qv_proto::ArenaPosQueryAck& reply);

private:
    engine::Weak<InviteListLayer> m_layer;
};

/// Keeps the shake page that the main screen shows.
class FriendShakeMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendShakeMediator";

    engine::Ref<FriendShakeLayer> loadLayer();
    FriendShakeLayer* layer() const { return m_layer.lock().get(); }

private:
    engine::Weak<FriendShakeLayer> m_layer;
};

/// Hears the notice that would open a page of recommended players. No screen sends it, and there is no such page.
class FriendRecommendMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendRecommendMediator";

    FriendRecommendMediator();
};

/// Hears the notice that would open a player's visiting card. No screen sends it, and there is no such page.
class FriendBussinessCardMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendBussinessCardMediator";

    FriendBussinessCardMediator();
};

/// Stands for a search page of its own, which hears nothing: searching is done on the main screen.
class FriendSearchMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendSearchMediator";
};
