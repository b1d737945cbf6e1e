#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine
class ScrollBarLayer;

/// One nation's row of the war's ranking: its flag, its rank by medal or digits, its score and, on the war screen's
/// ranking, the flags that it holds.
class NationFightRankListItem : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "nation_fight_rank_item.ccbi";
    static constexpr int kNationPictureTag = 10;
    static constexpr int kFirstFlagTag = 81, kFlagIcons = 6, kNoFlagTag = 99;

    void setNationFightRankData(int score, int nation, int rank, int flagCount);
    void bind(engine::Binder& layout) override;

protected:
    bool m_showsFlags = true;

private:
    void showRank(int rank);
    void showNation(int nation);
    void showFlags(int flagCount);

    engine::Ref<engine::Button> m_normalBack, m_selfBack;
    engine::Ref<engine::Sprite> m_normalOutline, m_selfOutline, m_myRankFlag, m_rank1, m_rank2, m_rank3, m_portrait;
    engine::Ref<engine::Label> m_scoreLabel, m_goldLabel;
    engine::Ref<engine::Label> m_nationName; ///< beside the flag, where a layout has one
    engine::Ref<engine::Node> m_numberContainer, m_top3Node;
};

/// The same row as the activity hub's ranking shows it, without the flags.
class NationFightPaimingListItem : public NationFightRankListItem {
public:
    static constexpr const char* kLayout = "nation_fight_paiming_item.ccbi";
    NationFightPaimingListItem() { m_showsFlags = false; }
};

/// The ten nations by score, from `PlayerProxy::m_nfScoreList`; empty until the scores have come.
template <class Item>
class NationFightScoreList : public RowList<Item> {
public:
    explicit NationFightScoreList(engine::Size rowSize);
    void refreshListData();

private:
    int m_rowCount = 0;
};
using NationFightRankListLayer = NationFightScoreList<NationFightRankListItem>;
using NationFightPaimingListLayer = NationFightScoreList<NationFightPaimingListItem>;

/// What the two ranking pages share: the list, made once, and the scores asked for each time they come on stage.
template <class Item>
class NationFightScorePage : public GameScreen {
public:
    NationFightScoreList<Item>* list() const { return m_list; }
    void refreshListData();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

protected:
    void showView();

    engine::Ref<engine::Node> m_listRect, m_rankListItemRect, m_rankListUnfoldRect;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Size m_rowSize;
    engine::Ref<NationFightScoreList<Item>> m_list;
};

/// The war's ranking, reached from the war screen; its home button takes the player back onto the field or to watch.
class NationFightRankingLayer : public NationFightScorePage<NationFightRankListItem> {
public:
    static constexpr const char* kLayout = "nation_fight_ranking_mainPage.ccbi";
    static engine::Ref<NationFightRankingLayer> Create();

    void bind(engine::Binder& layout) override;
    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
    engine::Ref<engine::Button> m_refreshBtn;
};

/// The same ranking, reached from the activity hub.
class NationFightPaimingLayer : public NationFightScorePage<NationFightPaimingListItem> {
public:
    static constexpr const char* kLayout = "nation_fight_paiming_mainPage.ccbi";
    static engine::Ref<NationFightPaimingLayer> Create();

    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
};
