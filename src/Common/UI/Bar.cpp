/*
 * Draws a value as a strip cut to a percentage. The constructor lays down the background and the
 * main strip, and the factories may add a grey trail. `setValue` turns a value into a percentage
 * of the maximum and slides main strip and trail separately, so they can move at different speeds.
 * A further grey strip is made when blinking first starts.
 */
#include "Common/UI/Bar.h"

#include "engine/action/Actions.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kGreyZOrder = 1;
constexpr int kMainZOrder = 2;
constexpr Color kGrey{96, 96, 96};
constexpr float kTrailSeconds = 0.07f;

// Earlier actions are stopped first, or an unfinished tween would go on overwriting the
// percentage. The new tween starts from what the strip shows now, so an interrupted slide
// continues without a jump.
void slide(ProgressTimer& strip, float percentage, float seconds)
{
    strip.stopAllActions();
    if (seconds > 0)
        strip.runAction(
            act::tween(seconds, strip.percentage(), percentage, [&strip](float now) { strip.setPercentage(now); }));
    else
        strip.setPercentage(percentage);
}

} // namespace

// `addStrip` runs in the initializer list and reads the position and the origin, so both must stay
// declared before `m_main`.
Bar::Bar(Sprite* background, const SpriteFrame& picture, Vec2 position, Origin origin)
    : m_barPosition(position), m_origin(origin), m_main(addStrip(picture, kMainZOrder))
{
    if (background) {
        background->setPosition(0, 0);
        addChild(background, 0);
    }
}

Ref<Bar> Bar::createBar(std::string_view backgroundImage, std::string_view barImage, Vec2 position, Origin origin)
{
    const SpriteFrame picture = Sprite::create(barImage)->frame();
    const auto background = backgroundImage.empty() ? nullptr : Sprite::create(backgroundImage);
    const auto bar = make<Bar>(background, picture, position, origin);
    // Added only here, so bars made from a sprite have a null `m_trail`, which `setValue` has to
    // check.
    bar->m_trail = bar->addGreyStrip(picture);
    return bar;
}

Ref<Bar> Bar::createBar(Sprite* background, const Sprite* bar, Vec2 position)
{
    const auto made = make<Bar>(background, bar->frame(), position, Origin::Left);
    made->m_main->setColor(bar->color());
    // The size is copied only if the sprite was stretched away from the size of its picture.
    if (bar->contentSize() != bar->textureRect().size)
        made->m_main->setFixedSize(bar->contentSize());
    return made;
}

Ref<Bar> Bar::createCardBar()
{
    return createBar("allinternal/fight/hp2_background.png", "allinternal/fight/hp2.png");
}

Ref<Bar> Bar::createEnemyBar()
{
    return createBar("", "allinternal/fight/zhandou_wanjia_2.png", {}, Origin::Bottom);
}

Ref<Bar> Bar::creatCardHPBar()
{
    return createBar("", "UI/fight/zhandouxuetiao_xuetiao.png", {}, Origin::Bottom);
}

Ref<Bar> Bar::creatCardEangerBar()
{
    return createBar("", "UI/fight/zhandouxuetiao_nuqibing.png", {}, Origin::Bottom);
}

Ref<Bar> Bar::createPlayerBotBar()
{
    return createBar("", "allinternal/fight/zhandou_xuetiao_bottom.png", {}, Origin::Bottom);
}

Ref<Bar> Bar::createPlayerTopBar()
{
    return createBar("", "allinternal/fight/zhandou_xuetiao_top.png", {}, Origin::Top);
}

Ref<Bar> Bar::createBossMainPageHpBar()
{
    return createBar("", "UI/all_bg/boss_hp_bar.png");
}

Ref<Bar> Bar::createBossHpBar()
{
    return createBar("", kBossHp);
}

// Keeping the maximum above 0 makes the divisions below valid. The strips do not change until the
// next `setValue`, so set the maximum first.
void Bar::setMaxValue(float maximum)
{
    if (maximum > 0)
        m_maximum = maximum;
}

void Bar::setValue(float value, bool animate, float seconds)
{
    m_value = std::clamp(value, 0.f, m_maximum);
    // A value of 30 with a maximum of 120 gives 25.
    const float percentage = value * 100 / m_maximum;
    slide(*m_main, percentage, animate ? seconds : 0);
    // The trail has its own fixed time: with `animate` set and `seconds` 0, the main strip jumps
    // while the trail still slides.
    if (m_trail)
        slide(*m_trail, percentage, animate ? kTrailSeconds : 0);
}

void Bar::startBlink(std::string_view image, float value)
{
    if (!m_blink) {
        m_blink = addGreyStrip(Sprite::create(image)->frame());
        m_blink->setFixedSize(m_main->contentSize());
    }
    // Besides placing the strip, this stops a blink that is already running, so repeated calls do
    // not pile up. One round of the new blink takes 1.4 seconds.
    slide(*m_blink, value * 100 / m_maximum, 0);
    m_blink->runAction(
        act::forever(act::sequence({act::delay(0.1f), act::fadeOut(0.6f), act::delay(0.1f), act::fadeIn(0.6f)})));
}

void Bar::stopBlink()
{
    if (!m_blink)
        return;
    m_blink->stopAllActions();
    // The strip is hidden, not removed, and `startBlink` uses it again.
    m_blink->setOpacity(0);
}

Ref<ProgressTimer> Bar::addStrip(const SpriteFrame& picture, int zOrder)
{
    const bool isVertical = m_origin == Origin::Bottom || m_origin == Origin::Top;
    // The fixed end of the strip, 0 for left or bottom and 1 for right or top. `Origin::Right`
    // thus gives the midpoint (1, 0.5) and a change along x only; `Origin::Top` gives (0.5, 1) and
    // a change along y only.
    const float start = m_origin == Origin::Right || m_origin == Origin::Top ? 1 : 0;
    const auto strip = make<ProgressTimer>();
    strip->setFrame(picture);
    strip->setMidpoint(isVertical ? Vec2{0.5f, start} : Vec2{start, 0.5f});
    strip->setBarChangeRate(isVertical ? Vec2{0, 1} : Vec2{1, 0});
    strip->setPercentage(100);
    strip->setPosition(m_barPosition);
    addChild(strip, zOrder);
    return strip;
}

Ref<ProgressTimer> Bar::addGreyStrip(const SpriteFrame& picture)
{
    const auto strip = addStrip(picture, kGreyZOrder);
    strip->setColor(kGrey);
    return strip;
}
