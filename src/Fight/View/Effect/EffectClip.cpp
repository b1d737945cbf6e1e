/*
 * Wraps a pooled animation in a node of its own, so that callers can place and hold it without
 * touching the shared object. A single-round clip listens for its effect's completion, then
 * detaches the effect, leaves the scene and emits completed. A looping clip plays until its owner
 * removes it.
 */
#include "Fight/View/Effect/EffectClip.h"

#include "Common/UI/Effect.h"
#include "Common/UI/SequenceSprite.h"
#include "Main/Global.h"

using namespace engine;

EffectClip::EffectClip(std::string_view name, int fps)
{
    const auto effect = Effect::create(name);
    effect->setFps(fps > 0 ? fps : GameSpriteAnimate::kDefaultFps);
    // A pooled effect may still carry the position and scale of its last user.
    effect->setPosition(0, 0);
    effect->setScale(1);
    addChild(effect);
    m_effect = effect;
}

Ref<EffectClip> EffectClip::once(std::string_view name, int fps, Node* attached, int attachedFrame)
{
    const auto clip = make<EffectClip>(name, fps);
    clip->m_effect->m_attachNode = attached;
    clip->m_effect->m_attachIndex = attachedFrame;
    // The listener is set before playback starts, so that no completion can be missed.
    Effect::setListener(clip.get(), &EffectClip::onEffectComplete);
    clip->m_effect->playOnce();
    return clip;
}

Ref<EffectClip> EffectClip::looping(std::string_view name, int fps)
{
    const auto clip = make<EffectClip>(name, fps);
    clip->m_effect->play();
    return clip;
}

void EffectClip::onEffectComplete(Effect* effect)
{
    // Only the effect this clip still holds counts; the reset below makes a repeated notice
    // harmless.
    if (effect != m_effect)
        return;
    m_effect.reset();
    // Otherwise the effect would take the attached node along to its next user.
    effect->m_attachNode.reset();
    effect->removeFromParent();
    removeFromParent();
    completed.emit();
}

Ref<SequenceSprite> loopingSequence(int fps, int frameCount, std::string_view files, float scale)
{
    const auto sprite = SequenceSprite::create(fps, frameCount, files);
    sprite->m_isLoop = true;
    // Setting the scale again on the result replaces this one, g_scale included.
    sprite->setScale(scale * Global::g_scale);
    sprite->play();
    return sprite;
}
