/*
 * Moves a container node behind a window by drag, fling and animation. While a finger drags,
 * measureDrag() averages its speed once a frame; on release that speed drives decelerate(), or
 * springBack() animates the content to its limits. Drags and flings go through setContentOffset(),
 * and they and the animation end in placeContainer(), which moves the node and calls onScrolled().
 * The limits come from minContainerOffset() and maxContainerOffset(), and overshoot() tells how
 * far beyond them an offset is.
 */
#include "engine/widget/ScrollView.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kTicksPerSecond = 60; // Speeds are in points to a tick, whatever the frame rate.
constexpr float kFriction = 0.95f;    // The share of its speed that a fling keeps over a tick.
constexpr float kFrictionBeyondLimits = 0.6f;
constexpr float kSpeedMemory = 0.5f; // The share of a drag's speed that is remembered over a tick.
constexpr float kSlowestFling = 1;
constexpr float kPullBeyondLimits = 0.5f; // The share of the finger's way that the content follows there.
constexpr float kInsetShare = 0.2f;

/// The part of `way` that a view of this direction can scroll.
Vec2 along(ScrollDirection direction, Vec2 way)
{
    return {direction == ScrollDirection::Vertical ? 0 : way.x, direction == ScrollDirection::Horizontal ? 0 : way.y};
}

bool isDrag(const ScrollView& view, const Touch& touch)
{
    // Only travel on a scrolling axis counts: for a vertical view, a way of (20, 5) is 5 points
    // and no drag.
    return along(view.direction(), touch.travel()).length() >= ScrollView::kDragThreshold;
}

template <class Test>
bool anyScrollViewAbove(const Node& node, Test test)
{
    // Starts at the parent, so a scroll view that is asked about itself is not counted.
    for (const Node* above = node.parent(); above; above = above->parent())
        if (const auto* view = dynamic_cast<const ScrollView*>(above); view && test(*view))
            return true;
    return false;
}

} // namespace

bool isInSightAt(const Node& node, Vec2 world)
{
    const auto clipsAway = [world](const ScrollView& view) { return view.clips() && !view.containsWorldPoint(world); };
    return node.isVisibleInTree() && !anyScrollViewAbove(node, clipsAway);
}

bool isScrollGesture(const Node& node, const Touch& touch)
{
    return anyScrollViewAbove(node, [&](const ScrollView& view) { return isDrag(view, touch); });
}

ScrollView::ScrollView(Size viewSize, Node* container)
{
    setContentSize(viewSize);
    // The temporary Ref from make() lasts until the call returns, by which time m_container holds
    // the node.
    setContainer(container ? container : make<Node>().get());
    enableTouches(0, false);
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == m_container)
        return;
    // The Ref keeps the old container alive while it is removed.
    if (const Ref<Node> previous = std::exchange(m_container, container))
        previous->removeFromParent();
    container->setAnchor({0, 0});
    container->setPosition(0, 0);
    addChild(container);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (animated) {
        animateContentOffset(offset, kAnimationSeconds);
        return;
    }
    // Stops only the animation. decelerate() comes through here on every frame, and stopping it
    // too would end a fling after one step.
    unschedule(&ScrollView::animate);
    placeContainer(m_bounces ? offset : clampedOffset(offset));
}

void ScrollView::animateContentOffset(Vec2 offset, float seconds)
{
    stopScrolling();
    m_animation = {contentOffset(), offset, seconds};
    schedule(&ScrollView::animate);
}

void ScrollView::stopScrolling()
{
    unschedule(&ScrollView::decelerate);
    unschedule(&ScrollView::animate);
}

Vec2 ScrollView::minContainerOffset() const
{
    // A window of 100 on a container of 300 at scale 1 gives -200; on one of 40 it gives 60, which
    // is above the maximum of 0.
    return {viewSize().width - containerSize().width * m_container->scaleX(),
            viewSize().height - containerSize().height * m_container->scaleY()};
}

Vec2 ScrollView::maxContainerOffset() const
{
    return {0, 0};
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const
{
    // Around a small container the limits cross. The one that is applied last wins: left, and top.
    const Vec2 least = minContainerOffset();
    const Vec2 most = maxContainerOffset();
    // For a container of 40 by 40 in a window of 100 by 100, x ends at min(0, ...) = 0 and y at
    // max(60, ...) = 60, so the content fills 60 to 100 at the top.
    return {std::min(most.x, std::max(least.x, offset.x)), std::max(least.y, std::min(most.y, offset.y))};
}

bool ScrollView::isOutOfBounds() const
{
    return overshoot(contentOffset()) != Vec2{};
}

Rect ScrollView::insetBounds() const
{
    const Vec2 inset{viewSize().width * kInsetShare, viewSize().height * kInsetShare};
    // Clamping brings crossed limits to one point before they are widened, since decelerate()
    // needs a lower bound that is not above the upper one. A window of 100 on a container of 300
    // gives -220 to 20.
    const Vec2 least = clampedOffset(minContainerOffset()) - inset;
    const Vec2 most = clampedOffset(maxContainerOffset()) + inset;
    return {least, {most.x - least.x, most.y - least.y}};
}

bool ScrollView::onTouchBegan(Touch& touch)
{
    if (isDragging() && !isDraggedBy(touch))
        return false;
    if (!containsWorldPoint(touch.location()) || !isInSightAt(*this, touch.location()))
        return false;
    // A touch catches a fling at once. An animation runs on until a drag sets an offset.
    unschedule(&ScrollView::decelerate);
    m_finger = touch.id();
    m_touchMoved = false;
    m_scrollDistance = m_draggedThisFrame = {};
    return true;
}

void ScrollView::onTouchMoved(Touch& touch)
{
    if (!isDraggedBy(touch) || !(m_touchMoved || isDrag(*this, touch)))
        return;
    // The first step counts from where the finger came down, so the way spent on reaching the
    // threshold is not lost. Points are converted before subtracting, so a scaled view still
    // follows the finger.
    const Vec2 from = std::exchange(m_touchMoved, true) ? touch.previousLocation() : touch.startLocation();
    const Vec2 way = along(m_direction, toLocal(touch.location()) - toLocal(from));
    // Several moves may fall within one frame; they add up here until measureDrag() takes the sum.
    m_draggedThisFrame += way;
    schedule(&ScrollView::measureDrag);

    // Beyond the limits the content lags: undo that to find where the finger has it, move on, and lag again.
    const Vec2 held = contentOffset() + overshoot(contentOffset()) * (1 / kPullBeyondLimits - 1) + way;
    // At 10 beyond the limit, a move of 4 outwards gives held = 10 + 10 + 4 = 24, and the offset
    // becomes 24 - 12 = 12: the content goes half the finger's way.
    setContentOffset(held - overshoot(held) * (1 - kPullBeyondLimits));
}

void ScrollView::onTouchEnded(Touch& touch)
{
    if (!isDraggedBy(touch))
        return;
    // Read before endDrag(), which resets m_touchMoved.
    const bool isFling = m_touchMoved && m_scrollDistance.length() > kSlowestFling;
    endDrag();
    if (isFling && !isOutOfBounds())
        schedule(&ScrollView::decelerate);
    else
        springBack();
}

void ScrollView::onTouchCancelled(Touch& touch)
{
    if (!isDraggedBy(touch))
        return;
    endDrag();
    springBack();
}

void ScrollView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    // A finger left behind would make the view refuse every other one.
    if (!enabled)
        endDrag();
}

void ScrollView::onExit()
{
    endDrag();
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld)
{
    if (!m_clips || !isVisible()) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    const Affine toWorld = parentToWorld * toParentTransform();
    renderer.clipToRect(toWorld.apply(Rect({}, viewSize())), [&] { drawWithChildren(renderer, toWorld); });
}

void ScrollView::onScrolled()
{
    if (const auto delegate = m_scrollDelegate.lock())
        delegate->scrollViewDidScroll(this);
}

void ScrollView::decelerate(float seconds)
{
    // At 30 frames a second a frame is 2 ticks: a speed of 10 moves the content 20 points and
    // drops to 10 * 0.95 * 0.95, about 9.
    const float ticks = seconds * kTicksPerSecond;
    const Vec2 wanted = contentOffset() + m_scrollDistance * ticks;
    const Rect bounds = insetBounds();
    const Vec2 reached{std::clamp(wanted.x, bounds.minX(), bounds.maxX()),
                       std::clamp(wanted.y, bounds.minY(), bounds.maxY())};

    const float friction = overshoot(reached) == Vec2{} ? kFriction : kFrictionBeyondLimits;
    m_scrollDistance = m_scrollDistance * std::pow(friction, ticks);
    // The way is cut to the scrolling axes, so clamping never shifts the content on a fixed one.
    setContentOffset(contentOffset() + along(m_direction, reached - contentOffset()));
    if (m_scrollDistance.length() <= kSlowestFling)
        springBack();
}

void ScrollView::springBack()
{
    unschedule(&ScrollView::decelerate);
    // An animation that is already running is left to finish rather than begun again from here.
    if (isOutOfBounds() && !isScheduled(&ScrollView::animate))
        setContentOffset(contentOffset() - overshoot(contentOffset()), true);
}

void ScrollView::placeContainer(Vec2 offset)
{
    // No limits are applied here; callers that want them clamp first.
    m_container->setPosition(offset);
    onScrolled();
}

void ScrollView::endDrag()
{
    // The measured speed is kept, because onTouchEnded() starts the fling with it after this call.
    m_finger.reset();
    m_touchMoved = false;
    unschedule(&ScrollView::measureDrag);
}

Vec2 ScrollView::overshoot(Vec2 offset) const
{
    // Zero within the limits, and on an axis that does not scroll, so a fixed axis cannot trigger
    // a spring back.
    return along(m_direction, offset - clampedOffset(offset));
}

void ScrollView::measureDrag(float seconds)
{
    // A frame of no length would divide by zero. Over one tick, a drag of 8 with a remembered
    // speed of 4 gives 6, and a frame without movement halves that to 3; so a finger that rests
    // before lifting soon falls below the slowest fling.
    if (const float ticks = seconds * kTicksPerSecond; ticks > 0) {
        const Vec2 speed = std::exchange(m_draggedThisFrame, {}) / ticks;
        m_scrollDistance = mix(speed, m_scrollDistance, std::pow(kSpeedMemory, ticks));
    }
}

void ScrollView::animate(float seconds)
{
    m_animation.elapsed += seconds;
    if (m_animation.elapsed < m_animation.seconds) {
        // Squaring what is left makes the motion slow down towards its end: at half the time a
        // quarter of the way remains. A duration of zero goes straight to the other branch and is
        // never divided by.
        const float left = 1 - m_animation.elapsed / m_animation.seconds;
        placeContainer(m_animation.to + (m_animation.from - m_animation.to) * (left * left));
    } else {
        // Unscheduled before the last step, so that an animation started from onScrolled() is not
        // cancelled.
        unschedule(&ScrollView::animate);
        placeContainer(m_animation.to);
    }
}

} // namespace engine
