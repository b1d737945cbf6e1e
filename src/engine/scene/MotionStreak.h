#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <deque>

namespace engine {

/// A fading ribbon along the way that the node's position has taken in its parent. Move it like any node; its own
/// scale, rotation and opacity have no effect.
class MotionStreak : public Node {
public:
    /// A new point is laid once the node is more than `minSegment` from the last, and lasts `fadeSeconds`. The
    /// texture's width lies across the ribbon, its top at the tail.
    MotionStreak(float fadeSeconds, float minSegment, float width, Color color, Texture* texture);

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    struct Point {
        Vec2 position;
        float secondsLeft;
    };

    void advance(float seconds);

    float m_fadeSeconds;
    float m_minSegment;
    float m_width;
    Ref<Texture> m_texture;
    std::deque<Point> m_points; ///< The oldest first.
};

} // namespace engine
