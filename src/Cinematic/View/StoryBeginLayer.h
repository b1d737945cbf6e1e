#pragma once

#include "Common/UI/Cards/CardFunnel.h"
#include "engine/scene/Layer.h"

#include <array>

class CardLayer;
class PicturePreload;

/// The scene in which the story opens. On the script's cue the Golden Pilgrim's card is summoned, turns over, and is
/// drawn into a point of the sky; then the script goes on. A tap cuts the last part short.
class StoryBeginLayer : public engine::Layer {
public:
    void playJinChanziCG();
    void fadeOut();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch&) override { return m_canSkip; }
    void onTouchEnded(engine::Touch&) override { _cgCompleted(); }

private:
    void decodePicturesAhead();
    void showStoryCard();
    void _onSequenceAmComplete();
    void _startSuck();
    void _doSuckEffect();
    void _cgCompleted();

    engine::Ref<engine::Node> m_movieNode;
    engine::Ref<engine::Node> m_fitMask;
    engine::Ref<engine::Node> m_storyTips;
    engine::Ref<CardLayer> m_card;
    CardFunnel m_funnel;
    engine::Weak<engine::Node> m_suckEffect;
    engine::Ref<PicturePreload> m_pictures;
    /// From the shake until the sequence is over.
    bool m_canSkip = false;
};
