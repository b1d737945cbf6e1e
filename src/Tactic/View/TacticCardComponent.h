#pragma once

#include "Common/UI/ClickHandle.h"
#include "Common/UI/DragDrop.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// One slot of the formation: locked, empty, or with a card that can be dragged to another slot. The slot numbered
/// `kReinforcementSlot` holds the reinforcement on offer, and can only be dragged from.
class TacticCardComponent : public engine::Node, public DraggableNode, public DroppableNode, public ClickDelegate {
public:
    void setSlot(int slot);
    /// Takes effect with the next card.
    void setLockVo(const TacticLockVO& lock);
    void setCardData(CardVO* card);
    CardVO* getCardData() const { return m_card; }
    /// The reinforcement that stands in for the card, or else the card itself.
    CardVO* shownCard() const;
    TacticLockState getState() const { return m_state; }
    /// Starts the badge that tells, again and again, when the card acts.
    void showSpeedInfoAm();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    bool isReinforcementSlot() const { return m_slot == TacticProxy::kReinforcementSlot; }
    void drawState(TacticLockState state);
    void drawCard(const CardVO& card);
    void dropSpeedBadge();
    void zoomTo(float scale, float seconds);

    bool containsTouchLocation(const engine::Touch& touch) override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override { onTouchEnded(touch); }
    void clickHandler(engine::Node*, const engine::Touch&) override;
    void doubleClickHandler(engine::Node*, const engine::Touch&) override;

    engine::Object* getDragData() override { return m_card; }
    engine::Node* getDrageItem() override;
    void dragStart() override;
    void dragComplete(bool success, engine::Node*, engine::Object*) override;
    bool canDropable(engine::Object* data) override;
    void onDragDrop(engine::Object* data, engine::Node*) override;

    /// The slot that a finger is on. The others take no second finger.
    static inline engine::Weak<TacticCardComponent> touching;

    int m_slot = 0;
    TacticLockState m_state = TacticLockState::Opened;
    engine::Weak<CardVO> m_card;
    /// The last touch was taken, and did not become a drag.
    bool m_isTap = false;
    engine::Ref<engine::Node> m_dragImage;
    engine::Vec2 m_badgeRestPlace;

    engine::Ref<engine::Node> m_lockNode, m_unlockLabel, m_blankNode, m_selectCardTips, m_cardNode;
    engine::Ref<engine::Node> m_elementGlowItem, m_speedInfoNode, m_speedBg;
    engine::Ref<engine::Sprite> m_cardHead, m_outLineSprite, m_elementSprite, m_leaderFlag, m_reinforceFlag;
    engine::Ref<engine::Label> m_lockLevelTxt, m_levelLabel, m_speedNumLabel;
};
