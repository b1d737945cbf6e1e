#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

enum class ScrollDirection { Horizontal, Vertical, Both };

/// Hears of every change of a view's offset. The implementing class must also be an `Object`.
class ScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView*) {}

protected:
    ~ScrollViewDelegate() = default;
};

/// A window on a larger container that the player drags and flings.
///
/// The view's own contentSize() is the window. What scrolls is container(): add the content there, and give its
/// extent with setContainerSize(). The *content offset* is the container's position, so it is negative: at
/// minContainerOffset().y the top shows, at maxContainerOffset().y the bottom. A container that is smaller than the
/// window rests in its top left corner.
///
/// It takes touches at priority 0 and swallows none. A subclass may replace the limits, the offset setter, the touch
/// handlers and the deceleration.
class ScrollView : public Layer {
public:
    /// How far a finger goes before it drags rather than taps, in world points.
    static constexpr float kDragThreshold = 12;
    static constexpr float kAnimationSeconds = 0.15f;

    explicit ScrollView(Size viewSize = {}, Node* container = nullptr);

    Size viewSize() const { return contentSize(); }
    virtual void setViewSize(Size size) { setContentSize(size); }

    Node* container() const { return m_container; }
    /// Takes the node from its parent, if any, and puts its bottom left corner at offset (0, 0).
    void setContainer(Node* container);
    Size containerSize() const { return m_container->contentSize(); }
    /// Leaves the offset as it is.
    void setContainerSize(Size size) { m_container->setContentSize(size); }

    ScrollDirection direction() const { return m_direction; }
    virtual void setDirection(ScrollDirection direction) { m_direction = direction; }
    /// Whether the content can be pulled beyond its limits, from where it springs back. On at first.
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    /// Whether nothing shows, or takes touches, outside the window. On at first.
    bool clips() const { return m_clips; }
    void setClips(bool clips) { m_clips = clips; }
    void setScrollDelegate(ScrollViewDelegate* delegate) { m_scrollDelegate = delegate; }

    Vec2 contentOffset() const { return m_container->position(); }
    /// Ends an animation that is under way. A view that does not bounce keeps the offset within its limits.
    virtual void setContentOffset(Vec2 offset, bool animated = false);
    void animateContentOffset(Vec2 offset, float seconds);
    /// Ends a fling or an animation where it is.
    void stopScrolling();

    virtual Vec2 minContainerOffset() const;
    virtual Vec2 maxContainerOffset() const;
    /// The nearest offset within the limits.
    Vec2 clampedOffset(Vec2 offset) const;
    /// Whether the content is beyond its limits on an axis that scrolls.
    bool isOutOfBounds() const;
    /// The offsets that a fling may reach: the limits, widened on each side by a fifth of the window.
    Rect insetBounds() const;

    /// Whether a finger is down on the view.
    bool isDragging() const { return m_finger.has_value(); }
    /// Whether that finger has gone far enough to scroll.
    bool isTouchMoved() const { return m_touchMoved; }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

protected:
    /// Called after every change of the offset. This one tells the delegate.
    virtual void onScrolled();
    /// One frame of a fling; a timer from the end of a drag until stopScrolling() or springBack().
    virtual void decelerate(float seconds);
    /// Ends a fling, and animates the content back within its limits.
    void springBack();
    /// Puts the container at exactly this offset, and calls onScrolled().
    void placeContainer(Vec2 offset);

    bool isDraggedBy(const Touch& touch) const { return m_finger == touch.id(); }
    /// Forgets the finger, and starts no fling.
    void endDrag();
    /// The speed of the drag or the fling, in points to a sixtieth of a second.
    Vec2 scrollDistance() const { return m_scrollDistance; }
    void setScrollDistance(Vec2 distance) { m_scrollDistance = distance; }

private:
    struct Animation {
        Vec2 from;
        Vec2 to;
        float seconds = 0;
        float elapsed = 0;
    };

    Vec2 overshoot(Vec2 offset) const;
    void measureDrag(float seconds);
    void animate(float seconds);

    Ref<Node> m_container;
    Weak<ScrollViewDelegate> m_scrollDelegate;
    ScrollDirection m_direction = ScrollDirection::Both;
    bool m_bounces = true;
    bool m_clips = true;

    std::optional<int> m_finger;
    bool m_touchMoved = false;
    Vec2 m_draggedThisFrame;
    Vec2 m_scrollDistance;
    Animation m_animation;
};

/// Whether the node and its ancestors are visible, and no scroll view above it clips the world point away.
bool isInSightAt(const Node& node, Vec2 world);
/// Whether the node lies in a scroll view and the touch has gone far enough to scroll that, and so is no tap.
bool isScrollGesture(const Node& node, const Touch& touch);

} // namespace engine
