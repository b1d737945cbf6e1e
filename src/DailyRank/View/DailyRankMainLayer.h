#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"

class RankLoadingItemLayer;
class ScrollBarLayer;
class TabControl;

/// The daily ranking's list: ten players at a time from the model, with a loading row while more are to come.
class DailyRankListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static engine::Ref<DailyRankListLayer> create(engine::Node* area, engine::Size row, ScrollBarLayer* scrollBar);

    /// A ranking's first page: the rows anew.
    void refreshListData(int rankType);
    /// A further page, appended.
    void refreshExtraData();
    /// The likes and despises of the rows in sight, from the model.
    void refreshShownRows();
    QCCTableView* table() const { return m_table.get(); }

private:
    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_row; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void _loadExtraData();
    void showScrollBar();

    engine::Size m_row;
    int m_rowCount = 0;
    int m_rankType = 0;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<RankLoadingItemLayer> m_loadingItem;
    engine::Weak<ScrollBarLayer> m_scrollBar;
};

/// The page of the four daily rankings: a tab for each, the player's own place above the list, and a line on what
/// each ranking counts.
class DailyRankMainLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "daily_ranking_mainPage.ccbi";

    /// Shows ranking `type` from its first page.
    void showView(int type);
    /// The own place and the empty hint.
    void refreshUI();
    DailyRankListLayer* list() const { return m_list.get(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override;
    void _onTabClick(int tag);
    void showTip(engine::Node* tip);

    int m_shownView = 0;
    engine::Size m_rowSize;
    engine::Ref<DailyRankListLayer> m_list;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<engine::Node> m_tabNode, m_rankListUnfoldRect, m_rankListItemRect, m_listRect, m_myRank, m_baalTips,
        m_dungeonTips, m_flowerTips, m_chatTips;
    engine::Ref<ScrollBarLayer> m_scrollbar;
    engine::Ref<engine::Label> m_rankTxt, m_emptyLabel;
};
