/*
 * Makes windows modal and keeps a list of those on stage. Entering appends a window to the list
 * and leaving erases it, so the last visible entry is the topmost, and that one alone answers the
 * back key. A window claims touches while it is visible and shares them only with handlers inside
 * itself. PopLayer is separate: it merely fades in a backdrop.
 */
#include "Common/UI/PopupLayer.h"

#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
#include "engine/widget/Control.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kBackdropOpacity = 140;
// From 0 to 140 in steps of 10 takes 14 ticks of 0.05 seconds, so 0.7 seconds.
constexpr int kBackdropFadeStep = 10;
constexpr float kBackdropFadeInterval = 0.05f;
constexpr float kBackdropScale = 4; // Enough to cover the screen in any orientation.

/// The windows on stage, in the order in which they entered.
std::vector<Weak<PopupLayer>>& enteredWindows()
{
    // Never destroyed, so that a window that leaves while the program shuts down still finds the
    // list.
    static auto& windows = *new std::vector<Weak<PopupLayer>>;
    return windows;
}

bool hasControlAt(const Node& node, Vec2 world)
{
    // A hidden child rules out all that is below it. A child that is no control is searched
    // whether or not the point lies within it, as its own children may reach beyond its bounds.
    return std::ranges::any_of(node.children(), [world](const Node* child) {
        const bool isHit = dynamic_cast<const Control*>(child) && child->containsWorldPoint(world);
        return child->isVisible() && (isHit || hasControlAt(*child, world));
    });
}

} // namespace

PopupLayer::PopupLayer()
{
    enableTouches(kTouchPriority);
}

void PopupLayer::open(bool dim)
{
    Director::instance().addPopup(this, dim);
}

void PopupLayer::dropIn()
{
    // The place of rest is read before the window is moved up, so the layout must have set it by
    // then.
    const Vec2 rest = position(), bounce{0, 40};
    setPositionY(Global::g_curHeight);
    runAction(act::sequence({act::eased(act::moveTo(0.2f, rest), ease::sineOut),
                             act::eased(act::moveTo(0.1f, rest + bounce), ease::sineIn),
                             act::eased(act::moveTo(0.2f, rest), ease::sineIn)}));
}

void PopupLayer::close()
{
    // Removal may drop the last other reference, and `closed` is a member that is still to be
    // emitted. A window without a parent returns early, so a second call does not emit again.
    const Ref<PopupLayer> self = this;
    if (!parent())
        return;
    removeFromParent();
    closed.emit();
}

void PopupLayer::closeOnTouchOutside(Node* panel)
{
    m_closesOnTouchOutside = true;
    m_panel = panel;
}

void PopupLayer::bind(Binder& layout)
{
    layout.optional().selector("onClose", &PopupLayer::close);
}

void PopupLayer::onEnter()
{
    enteredWindows().emplace_back(this);
    Layer::onEnter();
}

void PopupLayer::onExit()
{
    // Entries whose window has died go too.
    std::erase_if(enteredWindows(), [this](const auto& window) { return !window || window.get() == this; });
    Layer::onExit();
}

bool PopupLayer::onTouchBegan(Touch&)
{
    return isVisibleInTree();
}

void PopupLayer::onTouchEnded(Touch& touch)
{
    // Both ends of the touch must lie outside, so a drag that starts on the panel and slips off it
    // does not close the window.
    if (m_closesOnTouchOutside && isOutside(touch.startLocation()) && isOutside(touch.location()))
        close();
}

bool PopupLayer::sharesTouchWith(const TouchHandler& later) const
{
    // Climbs from the other handler towards the root and shares if it meets this window. A handler
    // that is not a node never does.
    for (const Node* node = dynamic_cast<const Node*>(&later); node; node = node->parent())
        if (node == this)
            return true;
    return false;
}

void PopupLayer::onBackKey()
{
    if (isTopmost())
        close();
}

PopupLayer* PopupLayer::topmost()
{
    const auto& windows = enteredWindows();
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [](const auto& window) { return window && window->isVisibleInTree(); });
    return found == windows.rend() ? nullptr : found->get();
}

bool PopupLayer::isOutside(Vec2 world) const
{
    return !(m_panel && m_panel->containsWorldPoint(world)) && !hasControlAt(*this, world);
}

void PopLayer::onEnter()
{
    Layer::onEnter();
    if (!m_backdrop)
        m_backdrop = make<ColorLayer>(colors::Black);
    // The backdrop is kept from one entry to the next, so its opacity must go back to 0 for the
    // fade to run again.
    m_backdrop->setOpacity(0);
    m_backdrop->setContentSize({Global::g_deviceHeight, Global::g_deviceWidth});
    m_backdrop->setScale(kBackdropScale);
    if (m_backdrop->parent() != this)
        addChild(m_backdrop, -1);
    schedule(&PopLayer::darken, kBackdropFadeInterval);
}

void PopLayer::darken()
{
    m_backdrop->setOpacity(m_backdrop->opacity() + kBackdropFadeStep);
    if (m_backdrop->opacity() >= kBackdropOpacity)
        unschedule(&PopLayer::darken);
}
