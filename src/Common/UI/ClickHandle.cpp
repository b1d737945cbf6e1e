/*
 * Turns touches on a watched node into a delegate's down, up, click and double-click events. A
 * touch that begins inside is taken; its end reports up and, if it was a tap, schedules a click. A
 * second tap soon enough withdraws a click still waiting and reports a double click instead.
 */
#include "Common/UI/ClickHandle.h"

#include "Common/UI/Gestures.h"
#include "engine/base/Clock.h"
#include "engine/widget/ScrollView.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kDefaultPriority = 1;
constexpr float kLongestClickTravel = 18;
constexpr float kClickDelay = 0.2f;

} // namespace

// The bounding box is in the parent's space, so a node without a parent is never hit.
bool TouchInside::isTouchInside(const Touch& touch, const Node* node)
{
    return node && node->parent() && node->boundingBox().contains(node->parent()->toLocal(touch.location()));
}

bool isOnShownButton(const Touch& touch, std::initializer_list<const Node*> buttons)
{
    return std::ranges::any_of(buttons, [&touch](const Node* button) {
        return button && button->isVisibleInTree() && button->containsWorldPoint(touch.location());
    });
}

NodeTouchWatcher::NodeTouchWatcher(Node* node, bool swallows) : m_node(node)
{
    enableTouches(kDefaultPriority, swallows);
}

bool NodeTouchWatcher::isTouchInside(const Touch& touch) const
{
    if (!TouchInside::isTouchInside(touch, m_node))
        return false;
    if (m_checkOpacity && m_node->supportsOpacity() && m_node->displayedOpacity() == 0)
        return false;
    return !m_checkVisible || isInSightAt(*m_node, touch.location());
}

Ref<ClickHandle> ClickHandle::create(Node* node, ClickDelegate* delegate)
{
    return make<ClickHandle>(node, delegate);
}

bool ClickHandle::onTouchBegan(Touch& touch)
{
    if (!isTouchInside(touch))
        return false;
    tell(&ClickDelegate::touchDownHandler, touch);
    return true;
}

void ClickHandle::onTouchEnded(Touch& touch)
{
    tell(&ClickDelegate::touchUpHandler, touch);
    // A drag still gets its up event, but counts for no click.
    if (!isTap(touch, kLongestClickTravel))
        return;

    const std::int64_t now = Clock::instance().steadyMs();
    if (m_lastClickTime && now - *m_lastClickTime < kDoubleTapMs) {
        // Forgotten, so that a third quick tap starts a new pair.
        m_lastClickTime.reset();
        unschedule(&ClickHandle::reportClick);
        tell(&ClickDelegate::doubleClickHandler, touch);
    } else {
        m_lastClickTime = now;
        // Kept for reportClick, which runs 0.2 seconds later and is passed no touch.
        m_clickTouch = touch;
        scheduleOnce(&ClickHandle::reportClick, kClickDelay);
    }
}

// Drops the event if the node or the delegate has gone, as either may before a delayed click.
void ClickHandle::tell(void (ClickDelegate::*event)(Node*, const Touch&), const Touch& touch)
{
    const auto delegate = m_delegate.lock();
    const auto node = m_node.lock();
    if (delegate && node)
        (delegate.get()->*event)(node, touch);
}

void ClickHandle::reportClick()
{
    tell(&ClickDelegate::clickHandler, m_clickTouch);
}

Ref<RectTouchSwallow> RectTouchSwallow::create(Node* node)
{
    return make<RectTouchSwallow>(node);
}

// Sets direct children that are layers; it does not itself go deeper.
void RectTouchSwallow::setChildrenTouchPriority(Node* node, int priority)
{
    for (Node* child : node->children())
        if (auto* layer = dynamic_cast<Layer*>(child))
            layer->setTouchPriority(priority);
}
