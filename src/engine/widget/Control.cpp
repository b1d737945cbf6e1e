/*
 * Follows one finger from touch-down to the end of the press and turns it into state changes and
 * signals. onTouchBegan() claims the finger, moves switch the highlight, and a lift, cancel,
 * scroll or exit goes through endPress(). The setters call onStateChanged() even when the value
 * stays the same.
 */
#include "engine/widget/Control.h"

#include "engine/widget/ScrollView.h"

namespace engine {

Control::Control()
{
    setAnchorIgnored(false);
    setAnchor({0.5, 0.5});
    setContentSize({});
    setCascadeOpacity(true);
    setCascadeColor(true);
    enableTouches(kDefaultTouchPriority);
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    onStateChanged();
}

void Control::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    onStateChanged();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    onStateChanged();
}

ControlState Control::state() const
{
    if (!m_enabled)
        return ControlState::Disabled;
    return m_highlighted || m_selected ? ControlState::Highlighted : ControlState::Normal;
}

bool Control::isTouchInside(const Touch& touch) const
{
    return containsWorldPoint(touch.location());
}

bool Control::onTouchBegan(Touch& touch)
{
    if (m_finger && !isPressedBy(touch))
        return false;
    if (!m_enabled || !isTouchInside(touch) || !isInSightAt(*this, touch.location()))
        return false;
    m_finger = touch.id();
    setHighlighted(true);
    pressed.emit(this);
    return true;
}

void Control::onTouchMoved(Touch& touch)
{
    if (!isPressedBy(touch))
        return;
    // Sliding off only drops the highlight, and sliding back restores it, while a scroll ends the
    // press.
    if (isScrollGesture(*this, touch))
        endPress();
    else if (const bool inside = isTouchInside(touch); inside != m_highlighted)
        setHighlighted(inside);
}

void Control::onTouchEnded(Touch& touch)
{
    if (!isPressedBy(touch))
        return;
    // Decided before endPress(), whose `released` listeners may disable or hide the control.
    const bool isClick = m_enabled && isVisibleInTree() && isTouchInside(touch);
    endPress();
    if (isClick) {
        onClicked();
        clicked.emit(this);
    }
}

void Control::onTouchCancelled(Touch& touch)
{
    if (isPressedBy(touch))
        endPress();
}

void Control::onExit()
{
    if (m_finger)
        endPress();
    Layer::onExit();
}

void Control::endPress()
{
    // Cleared before `released` goes out, so a listener that removes the control does not make
    // onExit() end the press again.
    m_finger.reset();
    setHighlighted(false);
    released.emit(this);
}

} // namespace engine
