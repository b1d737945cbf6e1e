#pragma once

#include "engine/scene/Layer.h"

class DissolveSprite;

/// What a new player sees first. The layout's timeline plays; then its six words dissolve into smoke, one after
/// another, and role creation follows.
class BeginMovieLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void onTransitionFinished() override;
    bool onTouchBegan(engine::Touch&) override { return isVisible(); }
    void onTouchEnded(engine::Touch& touch) override;

private:
    void movieComplete();
    /// Words count from 1. Null for one that the layout lacks.
    DissolveSprite* makeDissolvable(int word);
    void _dissolveUpdate(DissolveSprite* sprite, float progress);
    void _playSmoke(engine::Vec2 source);

    /// Its children mark where smoke rises; a tenth of a tag is the word.
    engine::Ref<engine::Node> m_mountPoints;
    engine::Ref<engine::Node> m_wordContainer;
    engine::Ref<engine::Node> m_smoke;
    /// It drops as the words go, and at last turns.
    float m_wind = 1;
};
