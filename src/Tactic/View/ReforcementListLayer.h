#pragma once

#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/View/TacticScreen.h"

class CardListItemTemplate;
class CountDownHelper;

/// A card that a friend lends: the usual row of a card list, under the friend's name and the time it still rests.
class ReinforceListItemCell : public engine::TableViewCell {
public:
    static engine::Ref<ReinforceListItemCell> create();

    void setData(const ReinforcementVO& offer);
    bool isOnName(const engine::Touch& touch) const;
    bool isOnHead(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void showFriendName(const std::string& name);
    void showRest(const ReinforcementVO& offer);
    void endRest();
    void onClearCdClick();

    std::uint64_t m_ownerRid = 0;
    float m_friendNameFontSize = 0;
    engine::Ref<CountDownHelper> m_countDown;
    engine::Ref<CardListItemTemplate> m_cardRow;
    engine::Ref<engine::ScrollView> m_friendNameScrollView;
    engine::Ref<engine::Label> m_friendNameLabel, m_cdLabel;
    engine::Ref<engine::Node> m_cdNode;
};

/// The list from which a reinforcement is chosen for the card in the selected slot.
class ReforcementListLayer : public TacticScreen {
public:
    static constexpr const char* kLayout = "reinforcement_list.ccbi";
    static engine::Ref<ReforcementListLayer> create();

    void setReforcementData(std::vector<ReinforcementVO> offers);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    /// On this screen the back key leads home, and the menu key to the formation.
    void goBack() override;
    void navigate() override { TacticScreen::goBack(); }
    void onRowTapped(const ReinforceListItemCell* row, const engine::Touch& touch);
    void showTip(const CardVO& replaced);

    std::vector<ReinforcementVO> m_offers;
    engine::Ref<RowList<ReinforceListItemCell>> m_table;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    RichDescription m_tip;
    engine::Ref<engine::Node> m_listRect, m_listItem, m_addTips;
    engine::Ref<engine::Label> m_cardCountLabel;
};
