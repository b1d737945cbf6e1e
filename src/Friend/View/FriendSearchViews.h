#pragma once

#include "engine/base/Log.h"

#include "Common/UI/PopupLayer.h"
#include "Friend/View/FriendListTab.h"
#include "proto/arena.h"

#include <map>
#include <set>

/// A player who is not a friend: found by a search, or one who has invited the player. A found player can be
/// invited; an inviter accepted or refused.
class FriendSearchItemLayer : public QCCTableViewCell, public ClickDelegate {
public:
    ~FriendSearchItemLayer() override { engine::logInfo("FriendSearchItemLayer::~FriendSearchItemLayer(void)"); }
    static constexpr const char* kLayout = "social_search_item1.ccbi";
    static engine::Ref<FriendSearchItemLayer> create();

    /// `answering` is an invitation row whose answer is on its way: its buttons take no second tap.
    void setData(const qv_proto::ActorFriendInfo& player, bool isInvitation, bool answering);
    void setRankInfo(int rank);

    /// Hears the answer given on an invitation row: the inviter, and whether accepted.
    std::function<void(std::uint64_t, bool)> m_onAnswer;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void onAddFriendClick();
    void onAgreeClick();
    void onDisagreeClick();

    qv_proto::ActorFriendInfo m_player{};
    RowTeam m_team;
    engine::Ref<engine::Node> m_friendInfoNode, m_inviteActionNode;
    engine::Ref<engine::Label> m_nationLabel, m_nationRankPosLabel, m_nameLabel, m_levelLabel, m_hpLabel,
        m_combatForceLabel;
    engine::Ref<engine::Button> m_inviteButton, m_agreeButton, m_disagreeButton;
    engine::Ref<engine::Sprite> m_portaitSprite;
};

/// A foldable table of players who are not friends, for the search result and the invitations.
class PlayerTable : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void placeTable(engine::Node* area, engine::Size folded, engine::Size unfolded, ScrollBarLayer* scrollBar);
    void reload();

protected:
    virtual std::span<const qv_proto::ActorFriendInfo> players() const = 0;
    virtual void fill(FriendSearchItemLayer& row, int index) = 0;

    engine::Ref<QCCTableView> m_table;

private:
    int numberOfCellsInTableView(QCCTableView*) override { return static_cast<int>(players().size()); }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_folded; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfolded; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::Size m_folded, m_unfolded;
    engine::Weak<ScrollBarLayer> m_scrollBar;
};

/// Up to ten players found, sliding over the friend screen.
class SearchResultLayer : public PlayerTable {
public:
    ~SearchResultLayer() override { engine::logInfo("SearchResultLayer::~SearchResultLayer(void)"); }
    static constexpr const char* kLayout = "social_search_result.ccbi";

    void setData(const qv_proto::ActorSearchAck& reply);
    void delResult(std::uint64_t actorId);
    void refreshRankPos();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    std::span<const qv_proto::ActorFriendInfo> players() const override { return m_players; }
    void fill(FriendSearchItemLayer& row, int index) override;

    void showWhetherEmpty();

    std::vector<qv_proto::ActorFriendInfo> m_players;
    engine::Ref<engine::Node> m_mainBg, m_rectNode, m_unfoldRect, m_normalRect;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::Label> m_blankTips;
};

/// The players who have invited the player, each to accept or refuse.
class InviteListLayer : public PlayerTable {
public:
    ~InviteListLayer() override { engine::logInfo("InviteListLayer::~InviteListLayer(void)"); }
    static constexpr const char* kLayout = "social_invtation_list.ccbi";

    void setData(const qv_proto::FriendAddListAck& reply);
    void delItem(std::uint64_t inviterId);
    void refreshUI();
    /// Takes the arena places of a reply that answers this list's own question, and says whether it did.
    bool takeRanks(const qv_proto::ArenaPosQueryAck& reply);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    std::span<const qv_proto::ActorFriendInfo> players() const override { return m_players; }
    void fill(FriendSearchItemLayer& row, int index) override;
    void answer(std::uint64_t inviterId, bool accept);
    void askForRanks();
    int rankOf(std::uint64_t inviterId) const;

    std::vector<qv_proto::ActorFriendInfo> m_players;
    std::set<std::uint64_t> m_answering;  ///< Whose answer has been sent and not yet confirmed.
    std::set<std::uint64_t> m_rankAsked;  ///< Whose arena place has been asked for and not yet told.
    std::map<std::uint64_t, int> m_ranks; ///< The inviters' arena places, as the server told them.
    engine::Ref<engine::Node> m_rectNode, m_unfoldRect, m_normalRect, m_friendNumNode;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Label> m_blankTips, m_friendNumLabel;
};

/// The popup in which the player makes a friend, or a member of his guild, his inviter by that player's invitation
/// code. A player who has an inviter already pays to reset it first; the invitation module sends the new code then.
class FriendWriteInviteCodeLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "friend_write_invite_code.ccbi";

    /// Notes the code as the one chosen, and shows it with the name and the cost of the change.
    void setData(std::uint64_t invitationCode, std::string_view name);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void onCancelClick();
    void onOKClick();

    engine::Ref<engine::NineSlice> m_backSprite;
    engine::Ref<engine::Label> m_inviterInfo, m_resetCost;
    engine::Ref<engine::Button> m_cancelButton, m_okButton;
};
