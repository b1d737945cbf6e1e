#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Disabled };

/// Base of buttons, sliders and edit boxes: a rectangle, anchored at its centre, that one finger can press.
///
/// It swallows the touches that it takes, at priority 1, so just after a layer or scroll view at the default of 0.
/// It takes none while it is disabled, hidden or scrolled out of sight, and in a scroll view a drag is not a click.
/// Colour and opacity reach its children.
class Control : public Layer {
public:
    static constexpr int kDefaultTouchPriority = 1;

    Control();

    /// Each hands over the control. A listener may remove the control or the whole screen.
    Signal<Control*> pressed;  ///< A finger came down on it.
    Signal<Control*> released; ///< The press is over, however it ended.
    Signal<Control*> clicked;  ///< The finger lifted on it; follows `released`.

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    /// The pressed look. Touches set it, and so may a screen.
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    /// A selected button keeps its pressed look, without the zoom.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    ControlState state() const;

    /// The name of the layout selector that the control calls, by which a play script finds it.
    const std::string& selectorName() const { return m_selectorName; }
    void setSelectorName(std::string name) { m_selectorName = std::move(name); }

    virtual bool isTouchInside(const Touch& touch) const;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

protected:
    virtual void onStateChanged() {}
    /// Runs before the listeners of `clicked`.
    virtual void onClicked() {}
    bool isPressedBy(const Touch& touch) const { return m_finger == touch.id(); }

private:
    void endPress();

    std::string m_selectorName;
    std::optional<int> m_finger;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
};

} // namespace engine
