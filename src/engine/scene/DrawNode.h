#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace engine {

/// Plain shapes, which stay until clear(). Most often the stencil of a ClippingNode.
class DrawNode : public Node {
public:
    /// The polygon must be convex. Its border lies half inside and half outside.
    void addPolygon(std::span<const Vec2> corners, Color fill, float borderWidth = 0, Color border = colors::White);
    void addRect(const Rect& rect, Color fill = colors::White, float borderWidth = 0, Color border = colors::White);
    void addLine(Vec2 from, Vec2 to, float width, Color color);
    void clear() { m_triangles.clear(); }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    std::vector<Vertex> m_triangles;
};

} // namespace engine
