#pragma once

#include "engine/scene/Layer.h"
#include "engine/widget/Button.h"

class QuestLevelButtonCard;

/// A tutorial's copy of a campaign level's button, drawn over the real one and above the mask's grey. It only looks
/// as if it were selected: every touch goes on to the real button.
class QuestLevelButtonGuide : public engine::Layer {
public:
    /// One of the four level icons; any other number shows none.
    void setIconType(int type);
    /// The card that rises from the card icon.
    void setCardId(int templateId) { m_cardId = templateId; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void raiseCard();

    engine::Ref<engine::Node> m_touchNode;
    engine::Ref<engine::Node> m_posNode;
    engine::Ref<engine::Node> m_normalStateNode;
    engine::Ref<engine::Node> m_selectAm;
    engine::Ref<engine::Button> m_fightBtn2;
    engine::Weak<QuestLevelButtonCard> m_card;
    int m_iconType = 0;
    int m_cardId = 0;
};
