#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

class Effect;
class SequenceSprite;

/// One use of a pooled `Effect`. Place, scale and hold the clip, not the effect, which may go on to its next user.
class EffectClip : public engine::Node {
public:
    /// An `fps` of 0 is the usual rate.
    EffectClip(std::string_view name, int fps);

    /// Plays one round, and then removes itself. `attached` shows on top during the frame with that index.
    static engine::Ref<EffectClip> once(std::string_view name, int fps, engine::Node* attached = nullptr,
                                        int attachedFrame = -1);
    static engine::Ref<EffectClip> looping(std::string_view name, int fps);

    engine::Signal<> completed;

private:
    void onEffectComplete(Effect* effect);

    engine::Weak<Effect> m_effect;
};

/// Numbered pictures that are playing round and round. `scale` is for the large design size.
engine::Ref<SequenceSprite> loopingSequence(int fps, int frameCount, std::string_view files, float scale);
