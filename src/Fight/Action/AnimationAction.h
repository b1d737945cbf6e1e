#pragma once

#include "Fight/Action/ElementActions.h"

class CardComponent;

/// A hand-timed motion of a card, chosen by the element's name. A card without hit points does not move.
class AnimationAction : public BasePerformAction {
public:
    /// `onHit` hears when an attack reaches the round's first target.
    AnimationAction(const SkillActionElement& element, CardComponent* view, RoundRef round, TrigListener onHit = {});
    /// Puts a card whose motion is cut short back in its place.
    ~AnimationAction() override;

    void excute() override;
    bool endsSkill() const override;

private:
    using Steps = std::initializer_list<engine::Ref<engine::Action>>;

    void play() override;
    /// Runs the steps on the card, and then completes.
    void move(Steps steps);
    void actionComplete();
    /// 1 for a card of the own side, which faces up; -1 for an enemy's.
    float facing() const;

    void attack(int trail);
    void showAttackBackground();
    engine::Ref<engine::Action> leapTo(engine::Vec2 place, float drop);
    engine::Ref<engine::Action> strike(int trail);
    void showDust(const char* effect);
    void showTrail(int trail);
    void endAttack();

    void recoil();
    void stagger();
    void dodge();
    void castBounce();

    engine::Weak<CardComponent> m_cardComponent, m_attackedComponent;
    engine::Weak<engine::Node> m_attackBackground;
    RoundRef m_roundVO;
    TrigListener m_trigListener;
    bool m_isMoving = false;
};
