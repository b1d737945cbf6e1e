#pragma once

#include "engine/scene/Layer.h"

#include <map>

namespace engine {
class Sprite;
}
class Bar;
class CardVO;

enum class CardStat { Occupied, Empty, Locked, Dead, Draggable };

/// The view of one card position of the fight screen, anchored at its centre. It shows what it is told to: whoever
/// changes the card's hit points or anger also calls the setter here.
class CardComponent : public engine::Layer {
public:
    /// The view starts out locked.
    void initUI(int pos, int zOrder);

    /// Null for an empty slot.
    CardVO* card() const { return m_cardData; }
    void setCardData(CardVO* card, bool withReviveAnimation = false);
    void clearCard(CardStat state);
    CardStat state() const { return m_state; }
    void setState(CardStat state, bool slowFade = false);
    void setDied(bool slowFade) { setState(CardStat::Dead, slowFade); }

    void setHpValue(int hp);
    void setAngerValue(int anger);
    const Bar& hpBar() const { return *m_hpBar; }

    /// A state that has no picture shows nothing.
    void addStateEffect(int type);
    void removeStateEffect(int type);
    void removeStateEffectAll();
    void displayNextAttack();
    void hideNextAttack();
    void flashTargetMark();
    void flashBrokenGlass();
    void showYaoCardBuff();
    void hideYaoCardBuff();

    /// Raises the view above all other cards, or puts it back.
    void setTop(bool top);
    void setBlur(bool blur);
    void startFloat();
    void stopFloat();
    /// Ends whatever motion it is in, and stands it upright at that place.
    void rest(engine::Vec2 place);

    engine::Sprite* head() const { return m_head; }
    engine::Sprite* outline() const { return m_outline; }
    void doTopEnterFightEffect(float delay);
    void doBotEnterFightEffect();

    void setOpacity(std::uint8_t opacity) override;

    int m_displayPos = 0; ///< The battle position.

    /// The world boss's figure strikes; nothing on any other card.
    void playBossAttack();

private:
    void bind(engine::Binder& layout) override;
    engine::Ref<Bar> placeBar(engine::Ref<Bar> bar, engine::Node* place);
    void setGray(bool gray);
    void showReviveAnimation(bool show);
    void showBossAnimation();
    void resetYaoCardBuff();
    void endEnterEffect();

    engine::Ref<engine::Node> m_container, m_lockedBack, m_blankBack, m_topOutline, m_brokenGlass, m_targetMark,
        m_reinforceFlag, m_hpBarPlace, m_angerBarPlace;
    engine::Ref<engine::Sprite> m_head, m_outline, m_elementFlag;
    engine::Ref<Bar> m_hpBar, m_angerBar;
    engine::Ref<engine::Node> m_yaoBuffSprite, m_enterEffect, m_flagAnimation, m_reviveAnimation;
    engine::Ref<engine::Node> m_bossAnimation; ///< The world boss's figure, over the card that stands for it.
    std::map<int, engine::Ref<engine::Node>> m_stateEffects;

    engine::Ref<CardVO> m_cardData;
    CardStat m_state = CardStat::Locked;
    int m_baseZOrder = 0;
    bool m_yaoBuffShown = false;
};
