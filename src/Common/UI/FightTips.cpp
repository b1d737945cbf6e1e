/*
 * Builds the short signs that pop up at a point in a fight: numbers, badges and words. Each create
 * method places a FightTips and adds steps, pairs of a node and its action, which wait until
 * show() starts them all together. The durations are fixed while the steps are built, from the
 * battle's speed at that moment. A number also notes how far it will reach to each side, which
 * keepNumberWithin() needs.
 */
#include "Common/UI/FightTips.h"

#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/text/Label.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kLifeSeconds = 3;

/// A number starts small beside the point, and grows as it leaps up twice, first to the left and then back.
constexpr Vec2 kNumberPlace{6, 0};
constexpr float kNumberStartScale = 0.3f;
constexpr Vec2 kFirstLeap{-30, 50}, kSecondLeap{18, 50};
constexpr float kFirstGrowth = 3.5f, kSecondGrowth = 3;
/// What a number keeps clear of the window's side, so that it does not stand against the edge.
constexpr float kNumberMargin = 32;

/// The tips' unit of time grows with the battle's speed, so that they stay about as long to the eye.
float unit()
{
    // At speed 1 the unit is 0.6; at speed 2 it is 1.4, which passes in 0.7 real seconds. It is
    // positive only for speeds above 0.25.
    return 0.6f + 0.8f * (Scheduler::instance().timeScale() - 1);
}

float fadeSeconds()
{
    return 0.2f * unit();
}

float holdSeconds()
{
    return 0.8f * unit();
}

Ref<Action> drift(float seconds, Vec2 way)
{
    return act::moveBy(seconds, way * Global::g_scale);
}

Ref<FightTips> tipsAt(Vec2 point)
{
    const auto tips = make<FightTips>();
    tips->setPosition(point);
    return tips;
}

// The scales in the order they are reached: at the start, after the fade in, after one more fade's
// time, and at the end of the fade out. A critical hit's 4, 1.8, 2, 1 drops in large, swells a
// little and shrinks away.
struct BadgeScales {
    float start;
    float arrived;
    float held;
    float gone;
};

void addBadge(Tips& tips, std::string_view image, BadgeScales scales)
{
    const float fade = fadeSeconds();
    const auto badge = Sprite::create(image);
    badge->setScale(scales.start);
    badge->setOpacity(0);
    // Lasts three fades and the hold, 1.4 units: 0.84 seconds at speed 1.
    tips.addStep({badge, act::sequence({act::spawn({act::fadeIn(fade), act::scaleTo(fade, scales.arrived)}),
                                        act::scaleTo(fade, scales.held), act::delay(holdSeconds()),
                                        act::spawn({act::fadeOut(fade), act::scaleTo(fade, scales.gone)})})});
}

} // namespace

void FightTips::addNumber(const std::string& text, std::string_view font)
{
    const float step = unit() / 10;
    const auto leap = [step](Vec2 way, float growth) {
        return act::spawn({act::eased(drift(step, way), ease::in(2.5f)), act::scaleBy(step, growth * Global::g_scale)});
    };
    const auto label = Label::create(text, font);
    label->setPosition(kNumberPlace);
    // Divided by the scale because both leaps multiply by it. What remains is 0.3 * 3.5 * 3, or
    // 3.15 times the global scale.
    label->setScale(kNumberStartScale / Global::g_scale);
    addStep({label,
             act::sequence({leap(kFirstLeap, kFirstGrowth), leap(kSecondLeap, kSecondGrowth),
                            drift(unit() / 3, {0, 50}), act::spawn({drift(unit(), {0, 50}), act::fadeOut(unit())})})});

    // It is widest from the end of the second leap on, as it rises and fades.
    const float widest =
        label->contentSize().width * kNumberStartScale * kFirstGrowth * kSecondGrowth * Global::g_scale;
    // Only the leaps move it sideways. With a global scale of 1 and a label 40 wide, the number
    // grows to 126 around -6, so it reaches from -69 to 57.
    const float centre = kNumberPlace.x + (kFirstLeap.x + kSecondLeap.x) * Global::g_scale;
    m_numberLeft = centre - widest / 2;
    m_numberRight = centre + widest / 2;
}

void FightTips::keepNumberWithin(const Rect& shown)
{
    if (m_numberLeft == m_numberRight)
        return;
    // A critical number needs more room for its shake, so m_isCritical must be set before this
    // call.
    const float margin = (kNumberMargin + (m_isCritical ? kCriticalShake : 0)) * Global::g_scale;
    const float x = position().x;
    // With a window from 0 to 960, a margin of 32 and reaches of -69 and 57, a tip at 900 moves by
    // -29 to 871, and one at 50 by 51 to 101. The left side is applied last and wins if the number
    // is too wide for both.
    float shift = std::min(0.0f, shown.maxX() - margin - (x + m_numberRight));
    shift = std::max(shift, shown.minX() + margin - (x + m_numberLeft));
    setPositionX(x + shift);
}

void Tips::addStep(ShowTipsStep step)
{
    // An incomplete step is dropped here, so show() can use both pointers unchecked.
    if (!step.node || !step.action)
        return;
    addChild(step.node);
    m_steps.push_back(std::move(step));
}

void Tips::show()
{
    for (const ShowTipsStep& step : m_steps)
        step.node->runAction(step.action);
    after(kLifeSeconds, [this] { removeFromParent(); });
}

Ref<FightTips> FightTips::createHurtTips(Vec2 point, int damage, bool critical)
{
    const auto tips = tipsAt(point);
    if (critical) {
        addBadge(*tips, "allinternal/fight/fight_tip_crit2.png", {4, 1.8f, 2, 1});
        // addTextTip() stands the word on the point; this one is centred on it instead.
        addTextTip(tips, "allinternal/fight/fight_tip_crit.png")->setAnchor({0.5f, 0.5f});
    }
    // Widened before abs(), since the lowest int has no positive counterpart in int. Damage of 25
    // and of -25 both read "-25".
    tips->addNumber("-" + std::to_string(std::abs(std::int64_t{damage})), kHurtFont);
    tips->m_isCritical = critical;
    return tips;
}

Ref<FightTips> FightTips::createRecoverTips(Vec2 point, int amount)
{
    const auto tips = tipsAt(point);
    tips->addNumber("+" + std::to_string(amount), kRecoveryFont);
    return tips;
}

Ref<FightTips> FightTips::createMissTips(Vec2 point)
{
    const auto tips = tipsAt(point);
    addTextTip(tips, "allinternal/fight/fight_tip_miss.png");
    return tips;
}

Ref<FightTips> FightTips::createBlockTips(Vec2 point)
{
    const auto tips = tipsAt(point);
    addBadge(*tips, "allinternal/fight/fight_tip_block2.png", {0, 1.1f, 1, 1.5f});
    addTextTip(tips, "allinternal/fight/fight_tip_block.png");
    return tips;
}

// The word rises 20, 10 and 30, scaled, as it fades in, holds and fades out: 1.2 units in all. The
// tips own the sprite; the caller may still adjust it.
Sprite* FightTips::addTextTip(Tips* tips, std::string_view image)
{
    const float fade = fadeSeconds();
    const auto sprite = Sprite::create(image);
    sprite->setAnchor({0.5f, 0});
    sprite->setOpacity(0);
    tips->addStep(
        {sprite, act::sequence({act::spawn({act::fadeIn(fade), drift(fade, {0, 20})}), drift(holdSeconds(), {0, 10}),
                                act::spawn({act::fadeOut(fade), drift(fade, {0, 30})})})});
    return sprite;
}
