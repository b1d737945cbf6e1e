#pragma once

#include "Common/UI/Cards/CardLabels.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/View/TacticScreen.h"
#include "Tactic/View/TacticViewParts.h"

class TacticCardComponent;

/// The formation screen: the seven slots, the reinforcement, and the selected card with what can be done to it.
class TacticView : public TacticScreen {
public:
    static constexpr const char* kLayout = "tactic_mainPage.ccbi";
    static engine::Ref<TacticView> create();

    /// Draws everything as the model has it.
    void setTacticCards();
    /// Draws a swap that the model does not know yet. False, and logged, for a slot that does not exist.
    bool showSwapped(int from, int to);
    void selectCard(int slot);
    void selectFirstCard();
    /// What the cheer cards give the selected card for its element.
    void setTotalCard();

    void refreshReinforement();
    void refreshSCBubble();
    void doDelReinforceAnimation();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void bindCardPanel(engine::Binder& layout);
    void bindButtons(engine::Binder& layout);
    /// The player's own card in the selected slot, and the one that fights there.
    CardVO* selectedCard() const;
    CardVO* shownCard() const;
    void showCardInfo();
    void showStatistics(CardVO& card);
    void showEquipment(const CardVO* card);
    void updateShangzhenNum();
    void showSpeedOrder();
    void setPanelOpen(bool isOpen);

    void goBack() override;
    void navigate() override;
    void onChangeClick();
    void onSetLeaderClick();
    void onReinforcementClick();
    void onDelReinforceClick();
    void onCardInfoClick();
    void onUpgradeClick();
    void onComposeClick();
    void onEquipClick();
    void developSelectedCard(const char* notification);

    int m_selected = -1;
    bool m_isLeaving = false;
    bool m_isPanelOpen = false;
    engine::Vec2 m_panelOpenPlace, m_reinforceRestPlace;
    float m_reinforceRestScale = 1;
    float m_bubbleMinWidth = 0;

    std::array<engine::Ref<TacticCardComponent>, TacticProxy::kTeamSize> m_slots;
    std::array<engine::Ref<TacticHighLightLayer>, 2> m_highLights;
    engine::Ref<TacticMenu> m_menu;
    engine::Ref<engine::Label> m_totalBattleTxt, m_shangzhenNumTxt;
    engine::Ref<engine::Node> m_blankTips;

    engine::Ref<TacticCardComponent> m_reinforceSlot;
    engine::Ref<engine::Node> m_reinforceBg, m_delReinforceButton, m_scCountBubble, m_bubbleBg;
    engine::Ref<engine::Label> m_scCountBubbleLabel;
    engine::Ref<HintBubble> m_reinforceBubble;

    engine::Ref<engine::Node> m_infoTouchNode, m_cardInfoHighlight, m_starBox, m_equipNode;
    engine::Ref<engine::Label> m_cardNameTxt, m_advanceTimeTxt, m_cardLevelLabel, m_cardBattleTxt;
    StatLabels m_statistics, m_elementBonuses;
    std::array<engine::Ref<TacticEquipItem>, 4> m_equipItems;
    engine::Ref<engine::Node> m_opAreaNode, m_opUpButton;
};
