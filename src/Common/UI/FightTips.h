#pragma once

#include "engine/scene/Sprite.h"

/// A few nodes, each with an action, that play once and then leave together.
class Tips : public engine::Node {
public:
    struct ShowTipsStep {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Action> action;
    };

    /// Makes the step's node a child. A step that lacks its node or its action is left out.
    void addStep(ShowTipsStep step);
    /// Runs the steps, and removes the tips three seconds later.
    void show();

private:
    std::vector<ShowTipsStep> m_steps;
};

/// What floats up from a card in battle. The caller adds the tips to the battle layer, and calls show().
class FightTips : public Tips {
public:
    /// The bitmap fonts of the numbers, whose pictures are named as they are.
    static constexpr const char* kHurtFont = "font/tips_red.fnt";
    static constexpr const char* kRecoveryFont = "font/tips_green.fnt";

    static engine::Ref<FightTips> createHurtTips(engine::Vec2 point, int damage, bool critical);
    static engine::Ref<FightTips> createRecoverTips(engine::Vec2 point, int amount);
    static engine::Ref<FightTips> createMissTips(engine::Vec2 point);
    static engine::Ref<FightTips> createBlockTips(engine::Vec2 point);

    /// Adds a picture that rises and fades.
    static engine::Sprite* addTextTip(Tips* tips, std::string_view image);

    /// How far a critical blow shakes the screen, in points of the large design, for a second.
    static constexpr float kCriticalShake = 20;

    /// Moves the tips sideways, as little as it takes, so that their number, as wide as it grows, stays a margin
    /// within `shown`, a rect of the parent's space, and the number of a critical blow, which shakes the screen, as
    /// far again as it shakes: a number drawn at a card or a hero by the window's edge would be cut, or stand against
    /// the edge. Tips without a number stay where they are.
    void keepNumberWithin(const engine::Rect& shown);

private:
    void addNumber(const std::string& text, std::string_view font);

    /// The box that the number fills at its widest, about the tips' position; empty without one.
    float m_numberLeft = 0, m_numberRight = 0;
    bool m_isCritical = false;
};
