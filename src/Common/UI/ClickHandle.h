#pragma once

#include "engine/scene/Layer.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

/// The longest time between the two taps of a double tap.
inline constexpr std::int64_t kDoubleTapMs = 500;

/// Hears what a ClickHandle sees. The implementing class must also be an engine object.
class ClickDelegate {
public:
    virtual void touchDownHandler(engine::Node*, const engine::Touch&) {}
    virtual void touchUpHandler(engine::Node*, const engine::Touch&) {}
    /// Comes 0.2 s after the finger has lifted, unless a second tap makes it a double click.
    virtual void clickHandler(engine::Node*, const engine::Touch&) {}
    virtual void doubleClickHandler(engine::Node*, const engine::Touch&) {}

protected:
    ~ClickDelegate() = default;
};

/// The test whether a touch lies in a node's bounding box.
class TouchInside {
public:
    explicit TouchInside(engine::Node* node) : m_node(node) {}

    bool isTouchInside(const engine::Touch& touch) const { return isTouchInside(touch, m_node); }
    /// False for a node that is null or has no parent.
    static bool isTouchInside(const engine::Touch& touch, const engine::Node* node);

private:
    engine::Weak<engine::Node> m_node;
};

/// Whether the touch is on one of the buttons that are shown: a row that unfolds on a tap leaves those to themselves.
bool isOnShownButton(const engine::Touch& touch, std::initializer_list<const engine::Node*> buttons);

/// A layer that watches another node for touches, at priority 1 until setTouchPriority(). It must be on stage itself.
class NodeTouchWatcher : public engine::Layer {
public:
    /// Whether a node that is hidden, or whose displayed opacity is 0, counts as not there.
    bool m_checkVisible = true;
    bool m_checkOpacity = true;

    /// A node that a scroll view clips away is not touched either.
    bool isTouchInside(const engine::Touch& touch) const;

protected:
    NodeTouchWatcher(engine::Node* node, bool swallows);

    engine::Weak<engine::Node> m_node;
};

/// Reports taps on a node that is no button. It swallows none until setSwallowsTouches().
///
///     addChild(ClickHandle::create(m_icon, this));
class ClickHandle : public NodeTouchWatcher {
public:
    ClickHandle(engine::Node* node, ClickDelegate* delegate) : NodeTouchWatcher(node, false), m_delegate(delegate) {}
    static engine::Ref<ClickHandle> create(engine::Node* node, ClickDelegate* delegate);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void tell(void (ClickDelegate::*event)(engine::Node*, const engine::Touch&), const engine::Touch& touch);
    void reportClick();

    engine::Weak<ClickDelegate> m_delegate;
    std::optional<std::int64_t> m_lastClickTime;
    engine::Touch m_clickTouch;
};

/// Swallows every touch outside a node.
class RectTouchSwallow : public NodeTouchWatcher {
public:
    explicit RectTouchSwallow(engine::Node* node) : NodeTouchWatcher(node, true) { m_checkOpacity = false; }
    static engine::Ref<RectTouchSwallow> create(engine::Node* node);

    /// Gives the priority to the direct children that are layers.
    static void setChildrenTouchPriority(engine::Node* node, int priority);

    bool onTouchBegan(engine::Touch& touch) override { return !isTouchInside(touch); }
};
