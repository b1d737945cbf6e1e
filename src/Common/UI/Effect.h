#pragma once

#include "Common/UI/ContainerNode.h"
#include "Common/UI/GameSprite.h"
#include "engine/io/NotificationCenter.h"

/// A short animation from the folder "effect/", taken from a pool so that its file is not read for every hit.
///
///     const auto spark = Effect::create("hit");
///     m_effectLayer->addChild(spark);
///     spark->setListener(this, &Round::onEffectComplete);
///     spark->playOnce();
///
/// An effect returns to the pool when it completes, or when nobody else holds it. It keeps its frame rate, place,
/// scale and opacity for the next user.
class Effect : public ContainerNode {
public:
    /// Posted on the engine's notification centre, with the effect.
    static constexpr std::string_view kEffectComplete = "effectComplete";

    /// A node that shows on top for as long as the entry with this index does. Set both before playing.
    engine::Ref<engine::Node> m_attachNode;
    int m_attachIndex = -1;

    explicit Effect(std::string_view name);
    static engine::Ref<Effect> create(std::string_view name);
    /// Empties the pools.
    static void cleanCache() { pools().clear(); }
    /// Empties the pool of one animation.
    static void cleanCache(std::string_view name);

    void setFps(int fps) { m_fps = fps; }
    /// Loops, and never completes.
    void play() { animate(false); }
    /// Loops, and completes after so long.
    void play(float seconds);
    /// Completes after one round. It then stays in its parent and shows its last frame.
    void playOnce() { animate(true); }

    /// `handler`, a method of `target` or a lambda, hears of *every* effect that completes, and takes that effect.
    /// A target has one handler: the first.
    template <class T, class Handler>
    static void setListener(T* target, Handler handler)
    {
        engine::NotificationCenter::instance().addObserver(
            target, kEffectComplete, [call = engine::callback(target, handler)](const engine::Notice& notice) {
                call(static_cast<Effect*>(notice.object));
            });
    }
    static void removeListener(const engine::Object* target);

private:
    using Pools = std::map<std::string, std::vector<engine::Ref<Effect>>, std::less<>>;

    static Pools& pools();
    bool isFree() const { return !m_inUse || referenceCount() == 1; }
    void handOut();
    void animate(bool once);
    void halt();
    void complete();

    engine::Ref<GameSprite> m_sprite;
    int m_fps = GameSpriteAnimate::kDefaultFps;
    bool m_inUse = false;
};
