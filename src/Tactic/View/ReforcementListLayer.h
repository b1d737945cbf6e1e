#pragma once

#include "Tactic/Model/TacticProxy.h"
#include "Tactic/View/TacticWidgets.h"
#include "engine/widget/TableView.h"

class CardListItemTemplate;
class CountDownHelper;
class ScrollBarLayer;
class SimpleRichLabelTTF;

/// A card that a friend lends: the usual row of a card list, under the friend's name and the time it still rests.
class ReinforceListItemCell : public engine::TableViewCell {
public:
    static engine::Ref<ReinforceListItemCell> create();

    void setData(const ReinforcementVO& offer);
    bool isOnName(const engine::Touch& touch) const;
    bool isOnHead(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;

private:
    void showFriendName(const std::string& name);
    void showRest(const ReinforcementVO& offer);
    void endRest();
    void onClearCdClick();

    std::uint64_t m_ownerRid = 0;
    engine::Ref<CountDownHelper> m_countDown;
    engine::Ref<CardListItemTemplate> m_cardRow;
    engine::Ref<engine::ScrollView> m_friendNameScrollView;
    engine::Ref<engine::Label> m_friendNameLabel, m_cdLabel;
    engine::Ref<engine::Node> m_cdNode;
};

/// The list from which a reinforcement is chosen for the card in the selected slot.
class ReforcementListLayer : public TacticScreen, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kLayout = "reinforcement_list.ccbi";
    static engine::Ref<ReforcementListLayer> create();

    void setReforcementData(std::vector<ReinforcementVO> offers);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    int numberOfCellsInTableView(engine::TableView*) override { return static_cast<int>(m_offers.size()); }
    engine::Size cellSizeForTable(engine::TableView*) override { return m_listItem->contentSize(); }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    /// On this screen the back key leads home, and the menu key to the formation.
    void goBack() override;
    void navigate() override { TacticScreen::goBack(); }
    void showTip(const CardVO& replaced);

    std::vector<ReinforcementVO> m_offers;
    engine::Touch m_lastTouch;
    engine::Ref<engine::TableView> m_table;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<SimpleRichLabelTTF> m_tip;
    engine::Ref<engine::Node> m_listRect, m_listItem, m_addTips;
    engine::Ref<engine::Label> m_tipsLabel, m_cardCountLabel;
};
