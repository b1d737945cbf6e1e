#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// A bar: a sprite of which only a percentage is drawn. At first it is empty and fills from left to right.
/// To animate it, give setPercentage() to a tween.
class ProgressTimer : public Sprite {
public:
    using Sprite::Sprite;

    /// A missing picture is logged and gives a bar that shows nothing.
    static Ref<ProgressTimer> create(std::string_view file);

    float percentage() const { return m_percentage; }
    /// Kept within 0 to 100.
    void setPercentage(float percentage);
    /// The point from which the bar grows, as a share of its size.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    /// (1, 0) grows in width and always has its full height; (0, 1) is the other way round.
    void setBarChangeRate(Vec2 rate) { m_changeRate = rate; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    float m_percentage = 0;
    Vec2 m_midpoint{0, 0.5f};
    Vec2 m_changeRate{1, 0};
};

} // namespace engine
