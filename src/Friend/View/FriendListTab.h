#pragma once

#include "engine/base/Log.h"

#include "Common/UI/Cards/RowTeam.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/SpendGuard.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/widget/Button.h"

class HintBubble;
class HomeCardLayer;
class NumericComponent;
class ScrollBarLayer;

/// The tag of the first of the five team thumbnails in the rows of players.
inline constexpr int kFriendRowFirstTag = 1;

/// A friend's row: portrait, name, level, VIP level, nation, rank, force and team, and, unfolded, the buttons to
/// chat, duel, remove and name as inviter.
class FriendListItemLayer : public QCCTableViewCell, public ClickDelegate {
public:
    ~FriendListItemLayer() override { engine::logInfo("FriendListItemLayer::~FriendListItemLayer(void)"); }
    static constexpr const char* kLayout = "social_friendslist_item1.ccbi";
    static engine::Ref<FriendListItemLayer> create();

    void setData(const ActorFriendInfoEx& entry, int index);
    void setRankInfo(int rank);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void doRemoveAction(bool start) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void showButtons(bool shown);
    void onChatClick();
    void onSetInviterClick();
    void onFightClick();
    void onDelClick();

    ActorFriendInfoEx m_entry{};
    RowTeam m_team;
    engine::Ref<engine::Node> m_friendInfoNode;
    engine::Ref<engine::Button> m_chatButton, m_btnSetInviter, m_fightButton, m_deleteButton;
    engine::Ref<engine::Sprite> m_portaitSprite, m_upFlag, m_downFlag, m_vipSprite;
    engine::Ref<engine::Label> m_nameLabel, m_levelLabel, m_hpLabel, m_combatForceLabel, m_nationLabel,
        m_nationRankLabel, m_onlineSecLabel, m_vipNumber;
    engine::Ref<HintBubble> m_newMsgHintBubble;
};

/// The row after the last friend that is in, which fetches the next page when the list is pulled past it.
class FriendLoadingItemLayer : public QCCTableViewLoadingItem {
public:
    static constexpr const char* kLayout = "social_friend_loading_item.ccbi";

    void setState(bool loading) override;
    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_loadingNode;
    engine::Ref<engine::Label> m_dragTips;
};

/// Below a whole list: five more friend slots for gold, at a price that rises with the slots bought.
class FriendBuyItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "social_friend_buy_item.ccbi";
    /// The gold for five more slots, by the slots bought so far; 0 when no more are sold.
    static int priceFor(int extraSlots);

    void refreshConsume();

    void bind(engine::Binder& layout) override;

private:
    void onBuyClick();

    int m_price = 0;
    SpendGuard m_buying;
    engine::Ref<engine::Button> m_buyButton;
    engine::Ref<engine::Label> m_goldLabel;
};

/// The friend list: a page at a time, a row that unfolds to its buttons, and below the whole list the slots for sale.
class FriendListTab : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static engine::Ref<FriendListTab> create(engine::Node* area, engine::Size folded, engine::Size unfolded,
                                             ScrollBarLayer* scrollBar);

    /// Shows the model's list, and whether more of it is to come.
    void setData();
    void reloadAllData();
    void delFriend(int index);
    void refreshVisistState();
    void refreshRankPos();
    void refreshBuyItem();

private:
    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_folded; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfolded; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void loadExtraData();

    engine::Size m_folded, m_unfolded;
    int m_rowCount = 0;
    float m_extraHeight = 0;
    bool m_buyItemShown = false;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<FriendBuyItemLayer> m_buyItem;
    engine::Weak<ScrollBarLayer> m_scrollBar;
};
