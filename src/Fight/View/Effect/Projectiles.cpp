/*
 * Plays the skill animations that travel from the cue's start to its end: thrown bodies, curved
 * strikes, swords, beams and bolts. Each play() derives its durations from the distance and a
 * speed, gives the children their actions and arranges for end(). Where streaks or chained bolts
 * outlast the main strike, announceEnd() reports the end early and end() later only removes the
 * node. The beam and the chained bolts emit hit for their targets; the other effects report
 * nothing but their end. An effect that lacks a picture it cannot do without calls end() within
 * play().
 */
#include "Fight/View/Effect/Projectiles.h"

#include "Common/UI/GameSprite.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Fight/View/FightPictures.h"
#include "Main/Global.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"

using namespace engine;
using Global::g_scale;

namespace {

// Speeds are in points a second.
constexpr float kFlySpeed = 1280, kStrikeSpeed = 800, kSwordSpeed = 1300, kLaserSpeed = 3760;
constexpr float kThrowFrames = 28, kThrowGravity = 4;
constexpr float kFogInterval = 0.02f;

Ref<MotionStreak> streakOf(std::string_view file, float fadeSeconds, float minSegment, float width)
{
    return make<MotionStreak>(fadeSeconds, minSegment, width, colors::White, TextureCache::instance().load(file));
}

bool isPicture(std::string_view file)
{
    return file.find(".png") != std::string_view::npos;
}

// The frames come from an action that runs on the sprite, so it animates without a further call.
Ref<Node> animationOf(std::string_view folder, std::string_view name, int fps)
{
    const auto sprite = GameSprite::create(folder, name);
    sprite->setScale(2 * g_scale);
    sprite->runAction(make<GameSpriteAnimate>(sprite, fps));
    return sprite;
}

} // namespace

void FlyEffect::play()
{
    // Moves the start 30 scaled points towards the target's side, up or down. The path is measured
    // from this shifted point, so it still ends on the target.
    const Vec2 start = m_cue.from + Vec2{0, (m_cue.from.y > m_cue.to.y ? -30 : 30) * g_scale};
    const auto path = makePath(m_cue.to - start);
    if (const std::string file = m_cue.file("steak"); !file.empty()) {
        const auto streak = streakOf(file, 1.5f, 0, 88);
        streak->setPosition(start);
        // The streak and the body move separately, and one action can drive only one node, hence
        // the clone.
        streak->runAction(path->clone());
        addChild(streak, 1);
    }
    const auto body = makeBody(m_cue.to - start);
    body->setScale(2 * g_scale);
    body->setPosition(start);
    // The body's arrival ends the effect and takes the streak away with it.
    body->runAction(act::sequence({path, act::call(this, &FlyEffect::end)}));
    addChild(body);
}

/// Of any other type, only the streak flies.
Ref<Node> FlyEffect::makeBody(Vec2 direction) const
{
    const std::string type = m_cue.text("type");
    if (type == "bmpFrame") {
        const auto clip = EffectClip::looping(m_cue.file("name"), static_cast<int>(m_cue.number("fps")));
        clip->setRotation(EffectCue::headingOf(direction));
        return clip;
    }
    if (type == "particle") {
        const auto particles = ParticleSystem::create(m_cue.file("name"));
        particles->setAngle(toDegrees(direction.angle()));
        return particles;
    }
    // An empty node still has to run the path, because the action on the body is what calls end().
    return make<Node>();
}

Ref<Action> FlyEffect::makePath(Vec2 way) const
{
    // Covers the way in half the time the speed alone would give: 1280 points at the default take
    // 0.5 s.
    if (m_cue.text("track") != "parabola")
        return act::moveBy(way.length() / m_cue.positive("flySpeed", kFlySpeed) / 2, way);
    // The speed is per frame. The extra lift of 4 * 28 / 2 = 56 cancels the fall over the throw,
    // as 56 * 28 and 4 * 28 * 28 / 2 are both 1568. A way of (280, 0) thus starts with (10, 56)
    // and lands level.
    const Vec2 speed = way / kThrowFrames + Vec2{0, kThrowGravity * kThrowFrames / 2};
    return CastMoveTo::create(kThrowFrames * static_cast<float>(Director::instance().animationInterval()), speed,
                              kThrowGravity);
}

void MultiStrikeFlyEffect::play()
{
    struct Curve {
        float firstBend, secondBend, dip, narrowDip, narrowLag;
    };
    static constexpr std::array<Curve, 3> kCurves{
        {{1, 1, 1.f / 3, 0.125f, 0.65f}, {0.9f, 0.9f, 0.25f, 0.25f, 0.65f}, {0.8f, 0.7f, 0.2f, 0.2f, 0.8f}}};

    const Vec2 way = m_cue.to - m_cue.from;
    const float seconds = m_cue.distance() / kStrikeSpeed;
    // The curves bulge to the right, unless the target lies 50 points or more to the right of the
    // start; then they bulge to the left.
    const float side = way.x < 50 ? 1 : -1;
    // Drawn once for all three curves, so they differ only by their own factors and keep their
    // order.
    const float nearReach = side * static_cast<float>(randomInt(90, 159));
    const float farReach = side * 400 * g_scale;
    const std::string streakFile = m_cue.text("steak");

    for (const Curve& curve : kCurves) {
        const auto path = [&](float share, float bend, float dip) {
            const Vec2 first{nearReach * curve.firstBend * bend, way.y * 0.4f};
            // This point is relative to the end of the way, which is added below; the first one is
            // relative to the start.
            const Vec2 second{farReach * curve.secondBend * bend, -way.y * dip};
            return act::eased(act::bezierBy(seconds * share, first, second + way, way), ease::in(2.2f));
        };
        // The wide streak flies a clone because the head runs this very path. The narrow streak
        // takes a longer share of the time and a tighter bend, so it lags behind.
        const auto wide = path(0.5f, 1, curve.dip);
        launch(streakOf(streakFile, 0.3f, 0.5f, 30), wide->clone());
        launch(streakOf(streakFile, 0.3f, 0.5f, 8),
               path(curve.narrowLag, static_cast<float>(randomInt(7, 9)) / 10, curve.narrowDip));
        launch(EffectClip::looping(m_cue.text("head"), 0), act::sequence({wide, act::removeSelf()}));
    }
    // The strikes arrive together, and their streaks fade after them.
    after(seconds / 2, [this] { announceEnd(); });
    // Waits for the slowest narrow streak and its 0.3 s of fading, so the last curve must keep the
    // largest lag. Over 800 points the heads arrive at 0.5 s, the narrow streaks at 0.65 and 0.8
    // s, and the node goes at 1.1 s.
    runAction(act::sequence(
        {act::delay(seconds * kCurves.back().narrowLag + 0.3f), act::call(this, &MultiStrikeFlyEffect::end)}));
}

void MultiStrikeFlyEffect::launch(Node* node, Action* path)
{
    node->setPosition(m_cue.from);
    node->runAction(path);
    addChild(node);
}

void FlySword::play()
{
    const std::string file = m_cue.file("swordFile");
    const float seconds = m_cue.distance() / m_cue.positive("speed", kSwordSpeed);
    if (isPicture(file)) {
        Texture* picture = TextureCache::instance().load(file);
        if (!picture)
            return end();
        m_sword = make<Sprite>(picture);
        m_sword->setScale(g_scale);
        m_sword->runAction(act::rotateBy(seconds, randomFloat(0, 360)));
    } else {
        // A name without .png stands for an animation, which keeps its heading and does not spin.
        m_sword = animationOf("", file, static_cast<int>(m_cue.positive("fps", GameSpriteAnimate::kDefaultFps)));
    }
    m_sword->setPosition(m_cue.from);
    m_sword->setRotation(m_cue.heading());
    m_sword->setOpacity(0);
    m_sword->runAction(act::fadeIn(0.2f));
    m_sword->runAction(act::sequence({act::moveTo(seconds, m_cue.to), act::call(this, &FlySword::end)}));
    addChild(m_sword);
    // Comes after m_sword is set, since shedFog() reads the sword's position.
    schedule(&FlySword::shedFog, kFogInterval);
}

void FlySword::shedFog()
{
    const std::string fog = m_cue.file("frog_png");
    if (fog.empty())
        return end();
    // The cue may ask for several puffs per tick; zero or less gives none.
    for (int left = static_cast<int>(m_cue.number("preFrameCount", 1)); left > 0; --left)
        addFogPuff(fog, m_sword->position(), 15, m_cue.number("fadeOutTime", 0.3f));
}

void LaserEffect::play()
{
    const std::string beamFile = m_cue.file("steak");
    Texture* beam = beamFile.empty() ? nullptr : TextureCache::instance().load(beamFile);
    if (!beam)
        return end();
    // One pass of the beam, and the unit for all three styles. Over 940 points it is 0.25 s: the
    // hits fall then, and the effect ends at 0.75 s.
    const float seconds = m_cue.distance() / kLaserSpeed;
    const std::string head = m_cue.file("head");
    if (head.find("pugong_jiguang_tou2_1") != std::string::npos)
        shootThroughSlit(beam, seconds);
    else if (head.find("pugong_jiguang_tou2_4") != std::string::npos)
        stretch(beam, seconds);
    else
        trail(beam, seconds);
    hitOneByOne(seconds, 0);
    after(3 * seconds, [this] { end(); });
}

/// The beam is longer than the way, and shows only between its two ends.
void LaserEffect::shootThroughSlit(Texture* beam, float seconds)
{
    const Size slitSize(Global::g_curWidth, m_cue.distance());
    const auto slit = make<DrawNode>();
    // The rectangle is centred on its own origin, so placing it at the middle of the way and
    // turning it makes its ends meet the start and the target.
    slit->addRect({-slitSize.center(), slitSize});
    slit->setPosition(mix(m_cue.from, m_cue.to, 0.5f));
    slit->setRotation(m_cue.heading());

    const auto sprite = make<Sprite>(beam);
    // The beam hangs back from its front edge, so at first all of it lies behind the start,
    // outside the slit.
    sprite->setAnchor({0.5f, 1});
    sprite->setPosition(m_cue.from);
    sprite->setRotation(m_cue.heading());
    // Twice the way in three passes: the front crosses the target halfway through, and the rest
    // follows through the slit.
    sprite->runAction(act::moveBy(3 * seconds, (m_cue.to - m_cue.from) * 2));

    const auto clip = make<ClippingNode>(slit);
    clip->addChild(sprite);
    addChild(clip);
}

void LaserEffect::stretch(Texture* beam, float seconds)
{
    const auto bar = make<ProgressTimer>(beam);
    bar->setMidpoint({0.5f, 0});
    // Only the height shrinks with the percentage, and the midpoint at the bottom keeps the part
    // near the start.
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(100);
    bar->setAnchor({0.5f, 0});
    bar->setPosition(m_cue.from);
    bar->setRotation(m_cue.heading());
    bar->setSkew({2, 0});
    bar->setScaleY(0);

    // The scale that makes the picture as long as the way: 500 points with a picture 250 high give
    // 2.
    const float length = m_cue.distance() / beam->size().height;
    // Runs with the last stretch to five times the length. As 20 percent of 5 is 1, the visible
    // part ends as long as the way again, with its picture drawn out. The plain pointer keeps the
    // bar from owning itself through its action.
    const auto drain = act::tween(seconds, 100, 20, [bar = bar.get()](float left) { bar->setPercentage(left); });
    bar->runAction(
        act::sequence({act::scaleTo(seconds, 1, length), act::delay(seconds),
                       act::spawn({act::eased(act::scaleTo(seconds, 1, 5 * length), ease::in(3.1f)), drain})}));
    addChild(bar);
}

void LaserEffect::trail(Texture* beam, float seconds)
{
    const std::string headFile = m_cue.file("head");
    const Ref<Node> head =
        isPicture(headFile) ? Ref<Node>(Sprite::create(headFile)) : animationOf("effect/", headFile, 15);
    const Ref<Node> streak = make<MotionStreak>(1.5f, 0.f, 2 * beam->size().width * g_scale, colors::White, beam);
    // Each part gets a move of its own, made anew in the loop, so the streak follows the head
    // exactly.
    for (Node* part : {streak, head}) {
        part->setPosition(m_cue.from);
        part->runAction(act::moveTo(seconds, m_cue.to));
        addChild(part);
    }
}

void Lightning::play()
{
    const auto bolt = SequenceSprite::create(10, 5, FightPictures::kBolt);
    bolt->setAnchor({0.5f, 0});
    bolt->setPosition(m_cue.from);
    // The picture is stretched to the way: 500 points give a scale of 0.5.
    bolt->setScaleY(m_cue.distance() / 1000);
    bolt->setRotation(m_cue.heading());
    bolt->completed.connect(this, [this](SequenceSprite*) { announceEnd(); });
    bolt->play();
    addChild(bolt);
    // The first target belongs to the main bolt. subspan(1) needs the list to hold at least that
    // one.
    for (const EffectCue::Target& target : std::span(m_cue.targets).subspan(1))
        chain(target);
    // By then the chained bolts, which start later, are over too. The bolt's pictures step once a frame at most, so on
    // a busy machine at a high speed it may not have shown its last yet: the effect ends here all the same.
    runAction(act::sequence({act::delay(1.5f), act::call(this, &Lightning::end)}));
}

void Lightning::chain(const EffectCue::Target& target)
{
    // Points from the chained target back to the first, so the bolt is anchored at its own target
    // and reaches towards the main one.
    const Vec2 way = m_cue.targets.front().point - target.point;
    const auto bolt = SequenceSprite::create(10, 5, FightPictures::kChainedBolt);
    bolt->setAnchor({0.5f, 0.2f});
    bolt->setPosition(target.point);
    bolt->setScaleY(way.length() / 300);
    bolt->setRotation(EffectCue::headingOf(way));
    bolt->m_triggerFrame = 4;
    // The hit is tied to a picture of the bolt, not to a timer, so it stays in step with what is
    // seen.
    bolt->triggered.connect(this, [this, pos = target.pos] { hit.emit(pos); });
    bolt->play(3);
    addChild(bolt);
}
