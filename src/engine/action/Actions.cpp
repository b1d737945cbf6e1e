// Actions that change one property of a node.

#include "engine/action/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine::act {

namespace {

/// Shows the state at a progress.
using Update = std::function<void(float)>;
/// Reads the node as the action starts, and gives the function that plays it from there.
using Begin = std::function<Update(Node&)>;
using Reverse = std::function<Ref<Action>()>;

// Keeps a recipe, m_begin, apart from the state of one run, m_update. Each start makes a new
// m_update from the node as it is then, so a moveBy of 10 that is repeated goes on to 20 and 30.
// update needs a start before it, as m_update is empty until then.
class Change final : public ActionOf<Change> {
public:
    Change(float seconds, Begin begin, Reverse reverse)
        : ActionOf(seconds), m_begin(std::move(begin)), m_reverse(std::move(reverse))
    {}

    void update(float progress) override { m_update(progress); }
    Ref<Action> reverse() const override { return m_reverse ? m_reverse() : Action::reverse(); }

private:
    void onStart() override { m_update = m_begin(*target()); }

    Begin m_begin;
    Reverse m_reverse;
    Update m_update;
};

// Has no duration, so its first step calls update with 1. Every update does the work again,
// whatever the progress. Reversing swaps the two functions, so reversing twice restores the order.
class Instant final : public ActionOf<Instant> {
public:
    using Work = std::function<void(Node*)>;
    Instant(Work work, Work undo) : m_work(std::move(work)), m_undo(std::move(undo)) {}

    void update(float) override { m_work(target()); }
    Ref<Action> reverse() const override { return make<Instant>(m_undo, m_work); }

private:
    Work m_work;
    Work m_undo;
};

class Blink final : public ActionOf<Blink> {
public:
    Blink(float seconds, int times) : ActionOf(seconds), m_times(times) {}

    // Each blink is hidden first and shown in its second half: with 2 times, progress 0.1 gives
    // 0.2, hidden, and 0.3 gives 0.6, shown. Progress 1 gives 0, hidden, so onStop has to put the
    // old visibility back.
    void update(float progress) override { target()->setVisible(std::fmod(progress * m_times, 1.f) > 0.5f); }
    Ref<Action> reverse() const override { return clone(); }

private:
    void onStart() override { m_wasVisible = target()->isVisible(); }
    void onStop() override { target()->setVisible(m_wasVisible); }

    int m_times;
    bool m_wasVisible = true;
};

Ref<Action> change(float seconds, Begin begin, Reverse reverse = {})
{
    return make<Change>(seconds, std::move(begin), std::move(reverse));
}

/// Takes the node along a path of offsets from where it is now.
template <class Path>
Update follow(Node& node, Path offsetAt)
{
    return [&node, offsetAt, origin = node.position(), last = node.position()](float t) mutable {
        // What moved the node since the last update shifts the origin. With an offset of (10, 0)
        // from (0, 0), half way sets (5, 0); if something else then puts the node at (5, 3), the
        // origin becomes (0, 3) and the path ends at (10, 3).
        origin += node.position() - last;
        last = origin + offsetAt(t);
        node.setPosition(last);
    };
}

Update followLine(Node& node, Vec2 offset)
{
    return follow(node, [offset](float t) { return offset * t; });
}

Update followCurve(Node& node, Vec2 control1, Vec2 control2, Vec2 end)
{
    return follow(node, [=](float t) {
        const float rest = 1 - t;
        // A cubic Bézier curve that starts at offset 0, so the term for its first point drops out.
        // At 0.5 the weights are 0.375, 0.375 and 0.125.
        return control1 * (3 * rest * rest * t) + control2 * (3 * rest * t * t) + end * (t * t * t);
    });
}

Update followJumps(Node& node, Vec2 offset, float height, int jumps)
{
    return follow(node, [=](float t) {
        const float phase = std::fmod(t * jumps, 1.f);
        // A parabola, 0 at both ends of a jump and the full height in its middle: with 2 jumps, t
        // = 0.25 gives phase 0.5. At t = 1 the phase is 0, so the last jump lands on the offset.
        return offset * t + Vec2{0, 4 * height * phase * (1 - phase)};
    });
}

// Sets the scale outright, from the value read at the start. Unlike moves, two of these at once do
// not add up: the later update wins. The same goes for turning, skewing and fading.
Update scaling(Node& node, Vec2 to)
{
    return [&node, to, from = Vec2{node.scaleX(), node.scaleY()}](float t) {
        node.setScale(mix(from.x, to.x, t), mix(from.y, to.y, t));
    };
}

Update turning(Node& node, float degrees)
{
    return [&node, degrees, from = node.rotation()](float t) { node.setRotation(from + degrees * t); };
}

Update skewing(Node& node, Vec2 to)
{
    return [&node, to, from = node.skew()](float t) { node.setSkew(mix(from, to, t)); };
}

Update fading(Node& node, float from, float to)
{
    // An ease may overshoot: fading out at progress 1.1 gives -25.5, which is shown as 0.
    return [&node, from, to](float t) { node.setOpacity(std::lround(std::clamp(mix(from, to, t), 0.f, 255.f))); };
}

} // namespace

Ref<Action> delay(float seconds)
{
    // A tween has a reverse, so a reversed sequence keeps its pauses and logs nothing for them.
    return tween(seconds, 0, 0, [](float) {});
}

Ref<Action> call(std::function<void()> work)
{
    return callWithNode([work = std::move(work)](Node*) {
        if (work)
            work();
    });
}

Ref<Action> callWithNode(std::function<void(Node*)> work)
{
    // The work is its own undo, so a reversed sequence still makes the call, and place and
    // removeSelf do the same thing either way.
    return make<Instant>(work, work);
}

Ref<Action> show()
{
    return make<Instant>([](Node* node) { node->setVisible(true); }, [](Node* node) { node->setVisible(false); });
}

Ref<Action> hide()
{
    return show()->reverse();
}

Ref<Action> place(Vec2 position)
{
    return callWithNode([position](Node* node) { node->setPosition(position); });
}

Ref<Action> removeSelf()
{
    return callWithNode([](Node* node) { node->removeFromParent(); });
}

Ref<Action> moveTo(float seconds, Vec2 position)
{
    // The offset is worked out at the start, not when the action is built, so a move late in a
    // sequence still heads for the position.
    return change(seconds, [=](Node& node) { return followLine(node, position - node.position()); });
}

Ref<Action> moveBy(float seconds, Vec2 offset)
{
    return change(
        seconds, [=](Node& node) { return followLine(node, offset); }, [=] { return moveBy(seconds, -offset); });
}

Ref<Action> bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return change(seconds, [=](Node& node) {
        const Vec2 start = node.position();
        return followCurve(node, control1 - start, control2 - start, end - start);
    });
}

Ref<Action> bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    // The way back starts at the end point, so the control points swap and are measured from
    // there: (2, 5), (8, 5), (10, 0) becomes (-2, 5), (-8, 5), (-10, 0).
    return change(
        seconds, [=](Node& node) { return followCurve(node, control1, control2, end); },
        [=] { return bezierBy(seconds, control2 - end, control1 - end, -end); });
}

Ref<Action> jumpTo(float seconds, Vec2 position, float height, int jumps)
{
    return change(seconds, [=](Node& node) { return followJumps(node, position - node.position(), height, jumps); });
}

Ref<Action> jumpBy(float seconds, Vec2 offset, float height, int jumps)
{
    return change(
        seconds, [=](Node& node) { return followJumps(node, offset, height, jumps); },
        [=] { return jumpBy(seconds, -offset, height, jumps); });
}

Ref<Action> scaleTo(float seconds, float scale)
{
    return scaleTo(seconds, scale, scale);
}

Ref<Action> scaleTo(float seconds, float scaleX, float scaleY)
{
    return change(seconds, [=](Node& node) { return scaling(node, {scaleX, scaleY}); });
}

Ref<Action> scaleBy(float seconds, float factor)
{
    return scaleBy(seconds, factor, factor);
}

Ref<Action> scaleBy(float seconds, float factorX, float factorY)
{
    return change(
        seconds,
        [=](Node& node) {
            // A scale of 2 and a factor of 3 end at 6; the reverse takes a third of that and is
            // back at 2.
            return scaling(node, {node.scaleX() * factorX, node.scaleY() * factorY});
        },
        [=] { return scaleBy(seconds, 1 / factorX, 1 / factorY); });
}

Ref<Action> rotateTo(float seconds, float degrees)
{
    return change(seconds, [=](Node& node) {
        const float turn = std::fmod(degrees - node.rotation(), 360.f);
        // From 350 to 10 the difference is -340, more than half a turn, so 360 is added and the
        // node turns by 20, to 370. From 10 to 350 it turns by -20.
        return turning(node, turn > 180 ? turn - 360 : turn < -180 ? turn + 360 : turn);
    });
}

Ref<Action> rotateBy(float seconds, float degrees)
{
    return change(
        seconds, [=](Node& node) { return turning(node, degrees); }, [=] { return rotateBy(seconds, -degrees); });
}

Ref<Action> skewTo(float seconds, float degreesX, float degreesY)
{
    return change(seconds, [=](Node& node) { return skewing(node, {degreesX, degreesY}); });
}

Ref<Action> skewBy(float seconds, float degreesX, float degreesY)
{
    return change(
        seconds,
        [=](Node& node) {
            return skewing(node, node.skew() + Vec2{degreesX, degreesY});
        },
        [=] { return skewBy(seconds, -degreesX, -degreesY); });
}

Ref<Action> fadeIn(float seconds)
{
    // Both ends are fixed, so the reverse is known beforehand. fadeTo learns its first opacity
    // only at the start and has none.
    return change(
        seconds, [](Node& node) { return fading(node, 0, 255); }, [=] { return fadeOut(seconds); });
}

Ref<Action> fadeOut(float seconds)
{
    return change(
        seconds, [](Node& node) { return fading(node, 255, 0); }, [=] { return fadeIn(seconds); });
}

Ref<Action> fadeTo(float seconds, int opacity)
{
    return change(seconds, [=](Node& node) { return fading(node, node.opacity(), opacity); });
}

Ref<Action> tintTo(float seconds, Color color)
{
    return change(seconds, [=](Node& node) -> Update {
        return [&node, color, from = node.color()](float t) { node.setColor(mix(from, color, t)); };
    });
}

Ref<Action> blink(float seconds, int times)
{
    return make<Blink>(seconds, times);
}

Ref<Action> tween(float seconds, float from, float to, std::function<void(float)> apply)
{
    // Leaves the node alone: from 3 to 7, progress 0.25 hands apply a 4. The reverse swaps the
    // ends and keeps apply.
    return change(
        seconds, [=](Node&) -> Update { return [=](float t) { apply(mix(from, to, t)); }; },
        [=] { return tween(seconds, to, from, apply); });
}

} // namespace engine::act
