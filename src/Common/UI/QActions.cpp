/*
 * Holds the game's fades, moves, shakes and wobbles. The actions work out their state from the
 * progress they are given, mostly relative to what onStart() noted, so skipped frames do not add
 * up to an error. ScreenShake instead applies differences, which lets it run beside other moves.
 * WaveUtil builds sequences of ready-made actions, remembers the node and the listener, and clears
 * both before it reports the end.
 */
#include "Common/UI/QActions.h"

#include "engine/action/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"

#include <algorithm>

using namespace engine;

namespace {

// A node that supports opacity is set directly. Otherwise only its direct children are reached:
// buttons get the opacity as their own, others that support it get it as if handed down by a
// parent, and the rest stay as they are.
void setOpacityOfLook(Node* node, std::uint8_t opacity, bool makeChildrenCascade)
{
    if (!node)
        return;
    if (node->supportsOpacity()) {
        node->setOpacity(opacity);
        return;
    }
    for (Node* child : node->children()) {
        if (dynamic_cast<Button*>(child)) {
            child->setOpacity(opacity);
        } else if (child->supportsOpacity()) {
            if (makeChildrenCascade)
                child->setCascadeOpacity(true);
            child->updateDisplayedOpacity(opacity);
        }
    }
}

std::uint8_t shareOf(std::uint8_t opacity, float share)
{
    // Clamped because a progress outside 0 to 1 would give a value that does not fit in 8 bits.
    // The fraction is dropped: half of 255 is 127.
    return static_cast<std::uint8_t>(opacity * std::clamp(share, 0.f, 1.f));
}

} // namespace

Ref<QFadeIn> QFadeIn::create(float seconds, std::uint8_t opacity)
{
    return make<QFadeIn>(seconds, opacity);
}

void QFadeIn::setOpacity(Node* node, std::uint8_t opacity)
{
    setOpacityOfLook(node, opacity, true);
}

void QFadeIn::update(float progress)
{
    setOpacity(target(), shareOf(m_opacity, progress));
}

Ref<QFadeOut> QFadeOut::create(float seconds)
{
    return make<QFadeOut>(seconds);
}

void QFadeOut::setOpacity(Node* node, std::uint8_t opacity)
{
    setOpacityOfLook(node, opacity, false);
}

void QFadeOut::update(float progress)
{
    // From a start of 200, a quarter of the way leaves 150.
    setOpacity(target(), shareOf(m_startOpacity, 1 - progress));
}

Ref<CastMoveTo> CastMoveTo::create(float seconds, Vec2 speed, float gravity)
{
    return make<CastMoveTo>(seconds, speed, gravity);
}

void CastMoveTo::update(float progress)
{
    // The tolerance keeps a rounding error from costing a frame when the time falls right on a
    // frame's edge.
    const double seconds = duration() * progress + kTimeTolerance;
    const auto frames = static_cast<float>(std::floor(seconds / Director::instance().animationInterval()));
    // After 30 frames with speed (2, 10) and gravity 0.5, the node is 60 to the right and 300 -
    // 225 = 75 above its start.
    target()->setPosition(m_start + m_speed * frames - Vec2{0, m_gravity * frames * frames / 2});
}

Ref<CircleMoveBy> CircleMoveBy::create(float seconds, const Path& path)
{
    return make<CircleMoveBy>(seconds, path);
}

void CircleMoveBy::update(float progress)
{
    const float angle = m_startAngle + toRadians(m_path.sweepDegrees * progress);
    // With radius 100, a spiral is at 75 after a quarter of the way; with a change of 40 instead,
    // the circle is at 120 halfway. The node's own distance from the centre is not used, so it
    // jumps if that differs from the radius.
    const float radius = m_path.radius + progress * (m_path.spiral ? -m_path.radius : m_path.radiusChange);
    target()->setPosition(m_path.centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    if (m_path.turn)
        turnTowards(180 - toDegrees(angle));
}

void CircleMoveBy::turnTowards(float heading)
{
    // On a spiral the node lags far behind; on a circle it eases only into turns of middling size.
    const float turn = heading - target()->rotation();
    // The share applies at each update to what is left of the turn. On a circle, 40 degrees left
    // turn the node by 10, while 10 or 120 are made up at once.
    const bool isMiddling = std::abs(turn) >= 14 && std::abs(turn) < 90;
    const float share = m_path.spiral ? 0.01f : isMiddling ? 0.25f : 1;
    target()->setRotation(target()->rotation() + turn * share);
}

Ref<ScreenShake> ScreenShake::create(float seconds, float strength)
{
    return make<ScreenShake>(seconds, strength);
}

void ScreenShake::shake(Node& node, float seconds, float strength)
{
    // Tells the shakes that shake() runs from any other action of the node.
    constexpr int kTag = 0x5ca3;
    // Compared with what the running shake still reaches, not with its first strength: one of 10
    // reaches 5 halfway, so a new 4 or 5 is ignored and a 6 replaces it.
    if (auto* running = dynamic_cast<ScreenShake*>(node.actionByTag(kTag))) {
        if (running->reach() >= strength)
            return;
        node.stopAction(running);
    }
    const auto shake = create(seconds, strength);
    shake->setTag(kTag);
    node.runAction(shake);
}

float ScreenShake::reach() const
{
    // A shake without duration counts as finished, which also avoids dividing by zero.
    const float progress = duration() > 0 ? std::min(elapsed() / duration(), 1.0f) : 1;
    return m_strength * (1 - progress);
}

void ScreenShake::update(float progress)
{
    const float reach = m_strength * (1 - progress);
    shiftTo(Vec2{std::round(randomFloat(-1, 1) * reach), std::round(randomFloat(-1, 1) * reach)});
}

void ScreenShake::shiftTo(Vec2 offset)
{
    // Only the difference to the last offset is applied, so moves that others make meanwhile
    // survive. From 3 to -2 the node moves by -5, and an offset of 0 takes back just what the
    // shake added.
    if (offset != m_offset && target())
        target()->setPosition(target()->position() + offset - m_offset);
    m_offset = offset;
}

void WaveUtil::waveSprite(Node* node, float amplitude, Listener done)
{
    // The three moves add up to zero on both axes, so the node ends where it began at any
    // amplitude. Keep that sum when changing a step. The delay holds back `done`.
    run(node,
        {act::moveBy(0.12f, Vec2{-5, 15} * amplitude), act::moveBy(0.09f, Vec2{6, -17} * amplitude),
         act::moveBy(0.09f, Vec2{-1, 2} * amplitude), act::delay(0.2f)},
        std::move(done));
}

void WaveUtil::waveSprite(Node* node, Vec2 reach, int count, Listener done)
{
    run(node, getShockPath(node->position(), reach, count), std::move(done));
}

void WaveUtil::missAction(Node* node, float amplitude, Listener done)
{
    run(node,
        {act::moveBy(0.12f, {15 * amplitude, 0}), act::moveBy(0.09f, {-16 * amplitude, 0}),
         act::moveBy(0.09f, {amplitude, 0}), act::delay(0.2f)},
        std::move(done));
}

void WaveUtil::moveAction(Node* node)
{
    const auto rock = [](float seconds, float degrees, float rise, float scale) {
        return act::spawn(
            {act::rotateTo(seconds, degrees), act::moveBy(seconds, {0, rise}), act::scaleTo(seconds, scale)});
    };
    m_node = node;
    // A round takes 0.27 seconds. Its rises of 18, -30 and 12 cancel out, so the node does not
    // drift however long it rocks.
    node->runAction(
        act::forever(act::sequence({rock(0.081f, -6, 18, 1.1f), rock(0.108f, 3, -30, 1.1f), rock(0.081f, 0, 12, 1)})));
}

void WaveUtil::stopAction()
{
    // This also ends actions that others started on the node.
    if (m_node)
        m_node->stopAllActions();
    m_node.reset();
    m_listener = nullptr;
}

std::vector<Ref<Action>> WaveUtil::getShockPath(Vec2 point, Vec2 reach, int count)
{
    constexpr float kJoltSeconds = 0.02f;
    constexpr float kWeakest = 0.5f;

    std::vector<Ref<Action>> path;
    float strength = 1;
    const auto jolt = [&](float most) {
        return std::trunc(randomInt(-static_cast<int>(most), static_cast<int>(most)) * strength);
    };
    for (int left = count; left > 0; --left) {
        // For a count of 4 the strengths are 0.75, 0.5, 0.5 and 0.5: an even fall that stops at
        // the weakest.
        strength = std::max(strength - strength / left, kWeakest);
        // Each jolt starts from `point` and not from the last jolt, so they cannot add up beyond
        // `reach`.
        path.push_back(act::moveTo(kJoltSeconds, point + Vec2{jolt(reach.x), jolt(reach.y)}));
    }
    path.push_back(act::moveTo(kJoltSeconds, point));
    return path;
}

void WaveUtil::run(Node* node, std::vector<Ref<Action>> steps, Listener done)
{
    m_node = node;
    m_listener = std::move(done);
    // Comes last in the sequence, so a wave that is stopped early never reports.
    steps.push_back(act::call(this, &WaveUtil::waveComplete));
    node->runAction(act::sequence(std::move(steps)));
}

void WaveUtil::waveComplete()
{
    logDebug("~waveComplete");
    m_node.reset();
    // The members are emptied before the call, so that `done` may start another wave on this
    // object without losing its node or listener.
    if (const Listener done = std::exchange(m_listener, nullptr))
        done();
}
