#pragma once

// The world boss's ranking: the ranking by damage from the first place, ten at a time, and the places around the
// player's own; each row unfolds to the player's lineup.

#include "Common/UI/Cards/RowTeam.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RankTableLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SpendGuard.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CountDownHelper.h"
#include "proto/boss.h"

#include <array>

class BossColorLayer;
class BossRewardListLayer;
class CardLayer;
class CardVO;
class HomeCardLayer;

namespace qv_res {
struct BossReward;
}

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The views of the ranking screen.
enum BossViewType : int { kBossRankView = 0, kBossRewardView = 1, kBossMyRankView = 2 };

/// One ranked player: portrait, name, level, damage and force, a medal or the place in digits, and the lineup.
class BossRankListItem : public QCCTableViewCell, public ClickDelegate {
public:
    static constexpr const char* kLayout = "boss_rank_hero_item1.ccbi";
    static constexpr int kMostDigits = 5;
    static engine::Ref<BossRankListItem> create();

    /// `place` counts from 0. The row keeps a copy of the entry, for the lineup that a tap on a card shows.
    void setActorData(const qv_proto::GlobalBossRankItem& entry, int place, bool isSelf);
    /// The medals, or the place (from 1) in at most five digits.
    void updataRankUI(int rank);
    int shownThumbnails() const;
    int shownDigits() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    RowTeam m_team;
    engine::Ref<engine::Sprite> m_portaitSprite, m_rank1Sprite, m_rank2Sprite, m_rank3Sprite, m_myRankFlag;
    engine::Ref<engine::Node> m_firstBack, m_secondBack, m_thirdBack, m_normalBack, m_selfBack, m_selfOutline,
        m_normalOutline, m_top3Node, m_numberContainer, m_tacticInfoNode;
    engine::Ref<engine::Label> m_nameLabel, m_lvLabel, m_hpLabel, m_combatForceLabel;
};

/// The ranking from the first place, page after page; every visit starts again from the top.
class BossRankListLayer : public PagedRankTableLayer {
public:
    /// A position travels as one byte.
    static constexpr int kLastPosition = 255;

    void refreshListData();

    void onEnter() override;
    void onExit() override;

    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;

private:
    void askForPage(int start) override;
};

/// The places around the player's own, asked for anew on each visit.
class BossMyRankListLayer : public RankTableLayer {
public:
    void refreshListData();

    void onEnter() override;

    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
};

class BossRankLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "boss_rank.ccbi";

    ~BossRankLayer() override;
    void setOwnerRef(engine::Weak<BossRankLayer>* ref) { m_ownerRef = ref; }

    void showView(int view);
    void refreshMyRank();
    /// Shows a card or card fragments of a reward large over a dark veil; another reward shows the card as it was.
    void showCard(const qv_res::BossReward& reward);
    void closeBigCard();
    BossRankListLayer* rankList() const { return m_rankList.get(); }
    BossRewardListLayer* rewardList() const { return m_rewardList.get(); }
    CardLayer* bigCard() const { return m_bigCard.get(); }
    BossMyRankListLayer* myRankList() const { return m_myRankList.get(); }
    int currentView() const { return m_view; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override { _onNavigationClick(); }
    void navigate() override { _onBackHomeClick(); }
    void _onNavigationClick();
    void _onBackHomeClick();
    void _onTabClick(int tag);

    engine::Weak<BossRankLayer>* m_ownerRef = nullptr;
    int m_view = kBossRankView;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<BossRankListLayer> m_rankList;
    engine::Ref<BossMyRankListLayer> m_myRankList;
    engine::Ref<BossRewardListLayer> m_rewardList;
    engine::Ref<CountDownHelper> m_countDown;
    engine::Ref<BossColorLayer> m_overlay;
    engine::Ref<CardLayer> m_bigCard;
    engine::Ref<CardVO> m_bigCardData;
    engine::Size m_rankRow, m_unfoldedRankRow, m_rewardRow;
    engine::Ref<engine::Node> m_title1, m_title2, m_title3, m_tabNode, m_heroListItemRect, m_rankListUnfoldRect,
        m_rewardItemRect, m_listRect, m_myRankBlankTIps, m_rankBlankTips, m_bossRankTopBar, m_bossRewardTopBar;
    engine::Ref<ScrollBarLayer> m_scrollbar;
    engine::Ref<engine::Label> m_endCountDown, m_myRank;
};
