#pragma once

#include "Common/UI/SuckEffectNode.h"
#include "engine/layout/Binder.h"
#include "engine/scene/RenderTexture.h"

/// The way, marked in a layout, along which a card that has been won is drawn into its pile.
class CardFunnel {
public:
    /// The members are "controlNodeDst", "controlLeft1" to 3 and "controlRight1" to 3.
    void bind(engine::Binder& layout);

    /// Lets the card shrink and bob, and then runs `then`.
    static void shake(engine::Node* card, engine::Ref<engine::Action> then);
    /// Makes the picture that a card of this size is painted into as it is swallowed, for a frame with time to spare,
    /// such as the screen's opening: made in the frame of the swallow, its storage had cost the software driver some
    /// 1.6 ms there, more than the painting.
    void prepareCanvas(engine::Size cardSize);
    /// Hides the card, and gives the effect that stands in for it, which the caller adds and starts.
    engine::Ref<SuckEffectNode> swallow(engine::Node* card);

private:
    engine::Ref<engine::RenderTexture> m_canvas;
    engine::Ref<engine::Node> m_destination;
    std::array<engine::Ref<engine::Node>, 3> m_leftControls, m_rightControls;
};
