/*
 * A scheduled step records where the node has been, in its parent's space, and ages those points;
 * drawing joins the ones left into a triangle strip, two vertices to a point. The ribbon's front
 * may trail the node by up to the minimum segment, since nothing is laid in between.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace engine {

MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float width, Color color, Texture* texture)
    : m_fadeSeconds(fadeSeconds), m_minSegment(minSegment), m_width(width), m_texture(texture)
{
    setColor(color);
    schedule(&MotionStreak::advance);
}

void MotionStreak::advance(float seconds)
{
    // The step's own time is added because the loop below takes it off again, leaving a new point
    // its full life.
    if (m_points.empty() || m_points.back().position.distanceTo(position()) > m_minSegment)
        m_points.push_back({position(), m_fadeSeconds + seconds});
    for (Point& point : m_points)
        point.secondsLeft -= seconds;
    // All points get the same life, so the oldest run out first.
    while (!m_points.empty() && m_points.front().secondsLeft <= 0)
        m_points.pop_front();
}

void MotionStreak::draw(Renderer& renderer, const Affine& toWorld)
{
    if (m_points.size() < 2)
        return;
    const std::size_t last = m_points.size() - 1;
    std::vector<Vertex> strip;
    for (std::size_t i = 0; i <= last; ++i) {
        const Point& point = m_points[i];
        // Inner points take their heading from both neighbours, the ends from their only one.
        const Vec2 heading = m_points[std::min(i + 1, last)].position - m_points[i == 0 ? 0 : i - 1].position;
        const Vec2 side = Vec2(-heading.y, heading.x).normalized() * (m_width / 2);
        const Color color = mix(colors::Clear, displayedColor(), point.secondsLeft / m_fadeSeconds);
        const float along = static_cast<float>(i) / static_cast<float>(last);
        strip.push_back({point.position + side, {0, along}, color});
        strip.push_back({point.position - side, {1, along}, color});
    }
    // The inverse cancels the node's own transform, since the points are already in the parent's
    // space.
    renderer.drawMesh(material(m_texture), toWorld * toParentTransform().inverted(), Primitive::TriangleStrip, strip);
}

} // namespace engine
