#pragma once

// The first screens after a campaign level: won, or lost.

#include "engine/scene/Layer.h"

/// Plays its timeline among twinkling stars, and then lets the results go on.
class QuestResultWinLayer : public engine::Layer {
    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void addStarEffect();
    void firstPlayOver();

    engine::Ref<engine::Node> m_starField;
};

/// Shows advice after a second. A touch beside its buttons lets the results go on.
class QuestResultLoseLayer : public engine::Layer {
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch&) override;
    void onDisplayTips();

    bool m_canTouch = true;
};

/// One piece of advice on how to grow stronger, with buttons that lead there.
class QuestResultLoseTipLayer : public engine::Layer {
public:
    void initDisplay();

private:
    void bind(engine::Binder& layout) override;
    engine::Node* chooseAdvice() const;

    engine::Ref<engine::Node> m_formation, m_character, m_evolution, m_reinforcement;
};
