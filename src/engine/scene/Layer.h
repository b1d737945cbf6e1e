#pragma once

#include "engine/input/Keys.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that can take touches and keys, while it is on stage and they are enabled. It starts as large as the
/// window, placed by its bottom left corner and pivoting on its centre.
///
/// It is offered every touch, wherever that lands and even while the layer is hidden: onTouchBegan() decides.
class Layer : public Node, public TouchHandler, public KeyHandler {
public:
    Layer();

    /// Sets the terms and enables touches, in one call.
    void enableTouches(int priority, bool swallows = true);

    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    /// Lower goes first; at first 0. A new priority registers the layer anew, ahead of its equals.
    int touchPriority() const { return m_touchPriority; }
    virtual void setTouchPriority(int priority);
    /// Whether a touch that the layer claims is hidden from later handlers; at first it is.
    bool swallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);

    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);

    void onEnter() override;
    /// Also ends a registration that the layer made with the touch dispatcher itself.
    void onExit() override;

protected:
    /// Adds the layer to the touch dispatcher on its present terms.
    virtual void registerWithTouchDispatcher();

private:
    void renewTouchRegistration();

    int m_touchPriority = 0;
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    /// The colour's alpha becomes the opacity.
    explicit ColorLayer(Color color = colors::Clear);
    ColorLayer(Color color, Size size);

    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;
};

/// A layer that shades from one colour to another. Its own colour and opacity tint both.
class GradientLayer : public ColorLayer {
public:
    GradientLayer() : ColorLayer(colors::White) {}

    Color startColor() const { return m_start; }
    void setStartColor(Color color) { m_start = color; }
    Color endColor() const { return m_end; }
    void setEndColor(Color color) { m_end = color; }
    /// From the start colour towards the end colour; at first downwards.
    Vec2 direction() const { return m_direction; }
    void setDirection(Vec2 direction) { m_direction = direction; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Color m_start = colors::Black;
    Color m_end = colors::Clear;
    Vec2 m_direction{0, -1};
};

} // namespace engine
