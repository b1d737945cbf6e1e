/*
 * Covers the screen with copies of one tile and drifts the whole node, wrapping its position by
 * one period so that the pattern seems endless.
 */
#include "Fight/View/DynamicBackgroundComponent.h"

#include "Main/Global.h"
#include "engine/action/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

/// The same place in the pattern, between minus one period and 0.
float wrapped(float offset, float period)
{
    // With a period of 100, an offset of 3 becomes -97 and -100 becomes 0.
    return offset - period * std::ceil(offset / period);
}

} // namespace

// The period is at least 1, since a step of 0 would keep the loops below from ending.
DynamicBackgroundComponent::DynamicBackgroundComponent(Texture* tile)
    : m_period(std::max(tile->width() - 1, 1), std::max(tile->height() - 1, 1))
{
    // The extra period fills the gap that opens when the node is shifted by almost a whole tile.
    const Vec2 reach = Vec2{Global::g_curWidth, Global::g_curHeight} + m_period;
    // A tall phone also shows some ground below the origin.
    for (float y = -m_period.y; y < reach.y; y += m_period.y) {
        for (float x = 0; x < reach.x; x += m_period.x) {
            const auto sprite = make<Sprite>(tile);
            sprite->setAnchor({0, 0});
            sprite->setPosition(x, y);
            addChild(sprite);
        }
    }
    schedule(&DynamicBackgroundComponent::update);
}

Ref<DynamicBackgroundComponent> DynamicBackgroundComponent::createWithSpriteFileName(std::string_view path)
{
    Texture* tile = TextureCache::instance().load(path);
    return tile ? make<DynamicBackgroundComponent>(tile) : nullptr;
}

void DynamicBackgroundComponent::update(float seconds)
{
    const float timeScale = Scheduler::instance().timeScale();
    if (timeScale <= 0)
        return;
    // Dividing by the time scale undoes the battle's speed: at scale 2, a step of 0.2 seconds
    // counts as 0.1.
    const Vec2 offset = position() + m_speed * (seconds / timeScale);
    setPosition(wrapped(offset.x, m_period.x), wrapped(offset.y, m_period.y));
}
