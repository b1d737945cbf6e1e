/*
 * Shifts each layer against the node's own movement, so that it appears to follow at its own rate;
 * m_planes holds plain pointers, which removeChild() drops before the child can go.
 */
#include "engine/scene/ParallaxNode.h"

namespace engine {

void ParallaxNode::addLayer(Node* layer, int zOrder, Vec2 ratio, Vec2 offset)
{
    const Ref<Node> keep(layer);
    addChild(layer, zOrder);
    if (layer && layer->parent() == this)
        place(m_planes.emplace_back(Plane{layer, ratio, offset}));
}

void ParallaxNode::setPosition(Vec2 position)
{
    Node::setPosition(position);
    for (const Plane& plane : m_planes)
        place(plane);
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    std::erase_if(m_planes, [&](const Plane& plane) { return plane.node == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::place(const Plane& plane) const
{
    // The node's transform already adds position(), so only the difference is set: at x = 100 with
    // ratio 0.5 the layer gets offset - 50 and, in an unscaled node, appears at offset + 50.
    plane.node->setPosition(plane.offset +
                            Vec2(position().x * (plane.ratio.x - 1), position().y * (plane.ratio.y - 1)));
}

} // namespace engine
