/*
 * A layer is registered for touches or keys only while that input is enabled and the layer is
 * running. The setters act at once on a running layer; otherwise they just store the choice, which
 * onEnter() applies. Leaving the stage ends both registrations but keeps the choices, so entering
 * again restores them. The colour layers add only drawing: one plain quad, or one shaded from its
 * four corners.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace engine {

Layer::Layer()
{
    setAnchor({0.5f, 0.5f});
    setAnchorIgnored(true);
    setContentSize(Director::instance().winSize());
}

void Layer::enableTouches(int priority, bool swallows)
{
    // The terms come before the enabling, so that a layer not yet enabled registers just once,
    // with both in place. One already enabled and running registers again for each term that
    // changes.
    setTouchPriority(priority);
    setSwallowsTouches(swallows);
    setTouchEnabled(true);
}

void Layer::setTouchEnabled(bool enabled)
{
    // The exchange stores the new value and yields the old one, so a repeated call changes
    // nothing.
    if (std::exchange(m_touchEnabled, enabled) == enabled)
        return;
    if (enabled)
        renewTouchRegistration();
    else
        TouchDispatcher::instance().remove(this);
}

void Layer::setTouchPriority(int priority)
{
    if (std::exchange(m_touchPriority, priority) != priority)
        renewTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (std::exchange(m_swallowsTouches, swallows) != swallows)
        renewTouchRegistration();
}

void Layer::renewTouchRegistration()
{
    // Off stage nothing is registered; onEnter() does it later with the terms of that moment.
    if (m_touchEnabled && isRunning())
        registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher::instance().add(this, m_touchPriority, m_swallowsTouches);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (std::exchange(m_keypadEnabled, enabled) == enabled)
        return;
    if (!enabled)
        KeyDispatcher::instance().remove(this);
    else if (isRunning())
        KeyDispatcher::instance().add(this);
}

void Layer::onEnter()
{
    // Before the children register, so that at equal priority they get a touch ahead of this layer.
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        KeyDispatcher::instance().add(this);
    Node::onEnter();
}

void Layer::onExit()
{
    TouchDispatcher::instance().remove(this);
    KeyDispatcher::instance().remove(this);
    Node::onExit();
}

ColorLayer::ColorLayer(Color color)
{
    setColor(color);
    setOpacity(color.a);
}

ColorLayer::ColorLayer(Color color, Size size) : ColorLayer(color)
{
    setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer, const Affine& toWorld)
{
    renderer.drawQuad(material(nullptr), toWorld, Rect({}, contentSize()), {}, vertexColor());
}

void GradientLayer::draw(Renderer& renderer, const Affine& toWorld)
{
    // Dividing by this keeps the shading position within 0 to 1 at the corners, whatever the
    // direction's length. For (1, 1) it is 2, and the corners get 0, 0.5, 0.5 and 1. A zero
    // direction gives 0.5 everywhere, an even blend.
    const float reach = std::abs(m_direction.x) + std::abs(m_direction.y);
    const auto corner = [&](float x, float y) {
        const float along = reach > 0 ? ((x - 0.5f) * m_direction.x + (y - 0.5f) * m_direction.y) / reach : 0;
        const Color shade = premultiplied(mix(m_start, m_end, 0.5f + along));
        return Vertex{{x * contentSize().width, y * contentSize().height}, {}, modulated(shade, vertexColor())};
    };
    const Vertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    renderer.drawQuads(material(nullptr), toWorld, corners);
}

} // namespace engine
