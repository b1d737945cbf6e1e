/*
 * Lends out animations from one pool per name and takes them back when they end. create() cleans a
 * free effect before handing it out; a play call then starts the animation, and either the
 * sprite's notice or a timer leads to complete(), which frees the effect and tells the listeners.
 */
#include "Common/UI/Effect.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr std::size_t kFirstPoolSize = 3;

} // namespace

Effect::Effect(std::string_view name) : m_sprite(GameSprite::create("effect/", name))
{
    addChild(m_sprite);
}

Ref<Effect> Effect::create(std::string_view name)
{
    auto& pool = pools()[std::string(name)];
    // The first call fills the pool with three. Later it grows by one when all are taken: with
    // three in use, a fourth is made and handed out.
    while (pool.size() < kFirstPoolSize || std::ranges::none_of(pool, &Effect::isFree))
        pool.push_back(make<Effect>(name));
    const Ref<Effect> effect = *std::ranges::find_if(pool, &Effect::isFree);
    effect->handOut();
    return effect;
}

void Effect::cleanCache(std::string_view name)
{
    if (const auto pool = pools().find(name); pool != pools().end())
        pools().erase(pool);
}

void Effect::play(float seconds)
{
    play();
    scheduleOnce(&Effect::complete, seconds);
}

void Effect::removeListener(const Object* target)
{
    NotificationCenter::instance().removeObserver(target, kEffectComplete);
}

Effect::Pools& Effect::pools()
{
    static auto& pools = *new Pools; // Never destroyed: its textures would outlive the GL context.
    return pools;
}

void Effect::handOut()
{
    // A finished effect may still hang in its last user's parent, so it is stopped and detached
    // first.
    halt();
    removeFromParent();
    m_sprite->removeAllChildren();
    m_attachNode.reset();
    m_attachIndex = -1;
    m_inUse = true;
}

void Effect::animate(bool once)
{
    const auto animation = make<GameSpriteAnimate>(m_sprite, m_fps);
    animation->m_isOnce = once;
    animation->m_attachNode = m_attachNode;
    animation->m_attachIndex = m_attachIndex;
    runAction(animation);
    if (once)
        NotificationCenter::instance().addObserver(this, GameSprite::kActionComplete, [this](const Notice& notice) {
            // The notice comes for other sprites too, hence the comparison.
            if (notice.object == m_sprite.get())
                complete();
        });
}

void Effect::halt()
{
    stopAllActions();
    unschedule(&Effect::complete);
    NotificationCenter::instance().removeObserver(this, GameSprite::kActionComplete);
}

void Effect::complete()
{
    // Freed before the post, so a listener that calls create() may be given this same effect.
    m_inUse = false;
    halt();
    NotificationCenter::instance().post(kEffectComplete, {this});
}
