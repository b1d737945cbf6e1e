/*
 * Every shape is broken into triangles when it is added, and draw() hands the whole list over as a
 * single mesh. Rectangles and lines become polygons; a polygon's border is made of lines, which
 * are polygons without a border, so the mutual calls end there.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Image.h"

namespace engine {

void DrawNode::addPolygon(std::span<const Vec2> corners, Color fill, float borderWidth, Color border)
{
    // A fan around the first corner: four corners give triangles 0-1-2 and 0-2-3. Fewer than three
    // give no fill.
    for (std::size_t last = 2; last < corners.size(); ++last) {
        for (Vec2 corner : {corners[0], corners[last - 1], corners[last]})
            m_triangles.push_back({corner, {}, premultiplied(fill)});
    }
    for (std::size_t i = 0; borderWidth > 0 && i < corners.size(); ++i) {
        const Vec2 from = corners[i];
        // The remainder leads the last corner back to the first, which closes the outline.
        const Vec2 to = corners[(i + 1) % corners.size()];
        const Vec2 overhang = (to - from).normalized() * (borderWidth / 2); // Closes the notch at each corner.
        addLine(from - overhang, to + overhang, borderWidth, border);
    }
}

void DrawNode::addRect(const Rect& rect, Color fill, float borderWidth, Color border)
{
    const Vec2 corners[] = {
        rect.origin, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    addPolygon(corners, fill, borderWidth, border);
}

void DrawNode::addLine(Vec2 from, Vec2 to, float width, Color color)
{
    // From (0, 0) to (10, 0) at width 2, the side is (0, 1) and the quad spans y from -1 to 1.
    const Vec2 along = (to - from).normalized() * (width / 2);
    const Vec2 side(-along.y, along.x);
    const Vec2 corners[] = {from - side, to - side, to + side, from + side};
    addPolygon(corners, color);
}

void DrawNode::draw(Renderer& renderer, const Affine& toWorld)
{
    renderer.drawMesh(material(nullptr), toWorld, Primitive::Triangles, m_triangles);
}

} // namespace engine
