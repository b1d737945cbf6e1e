/*
 * Burns a picture away by laying a dissolving copy over it and driving the copy with one action
 * sequence: wait, signal ignited, burn, signal burnedOut, remove. Each step of the burn advances
 * the dissolve and may release smoke. The smoke goes to the screen's tips layer rather than into
 * the copy, so it can drift on after the copy is gone.
 */
#include "Fight/View/Effect/Burn.h"

#include "Common/Util/FilterUtil.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kSmokeZOrder = 10;
constexpr float kPlumeChance = 0.2f;

} // namespace

Ref<Burn> Burn::over(Sprite& picture, const Timing& timing)
{
    // The picture must have a parent, because the copy becomes its sibling at the same z-order.
    const auto burn = make<Burn>();
    burn->setTexture(picture.texture());
    burn->setFixedSize(picture.contentSize());
    burn->setPosition(picture.position());
    burn->initDissolveTexture(kCloud);
    FilterUtil::setDissolve(burn);
    picture.parent()->addChild(burn, picture.zOrder());

    Burn* self = burn;
    // The lambda copies timing, as it runs long after the caller's reference may be gone. It holds
    // a plain pointer, since a Ref inside the node's own action would make the two keep each other
    // alive.
    const auto ramp = act::tween(timing.seconds, 0, 1, [=](float progress) { self->burnStep(progress, timing); });
    burn->runAction(act::sequence({act::delay(timing.delay), act::call([self] { self->ignited.emit(); }),
                                   act::eased(ramp, ease::in(1.5f)), act::call([self] { self->burnedOut.emit(); }),
                                   act::removeSelf()}));
    return burn;
}

void Burn::burnStep(float progress, const Timing& timing)
{
    m_progress = progress;
    m_drift -= 0.005f;
    // The chance is taken at every step, so the amount of smoke follows the frame rate: 30 steps
    // give about 6 plumes.
    if (randomFloat() <= kPlumeChance)
        addSmoke(kOpaque, 1.1f, {-20 * m_drift, -10}, timing.plumeSeconds);
    if (randomFloat() <= timing.wispChance)
        addSmoke(static_cast<std::uint8_t>(randomInt(0, 49)), 0.8f, {10, -3}, timing.wispSeconds);
}

void Burn::addSmoke(std::uint8_t opacity, float scale, Vec2 drift, float seconds)
{
    const Vec2 somewhere{randomFloat(0, contentSize().width), randomFloat(0, contentSize().height)};
    const auto smoke = Sprite::create("allinternal/fight/frog.png");
    // The layer does not share the copy's coordinates, so a random point on the copy is converted
    // through world space.
    smoke->setPosition(toWorld(somewhere) - Director::instance().sceneOffset());
    smoke->setScale(0.26f);
    smoke->setRotation(randomFloat(0, 360));
    smoke->setOpacity(opacity);
    smoke->runAction(
        act::sequence({act::spawn({act::scaleTo(seconds, scale), act::fadeTo(seconds, 0), act::moveBy(seconds, drift)}),
                       act::removeSelf()}));
    mediator<FightUIMediator>().addChildToTipsLayer(smoke, kSmokeZOrder);
}
