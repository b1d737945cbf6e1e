#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

/// A container whose layers follow its position at different rates, as the contents of a scrolling map do.
class ParallaxNode : public Node {
public:
    /// In this node's parent the layer lies at `offset + position() * ratio`: with (1, 1) it is an ordinary child.
    void addLayer(Node* layer, int zOrder, Vec2 ratio, Vec2 offset = {});

    using Node::setPosition;
    void setPosition(Vec2 position) override;
    void removeChild(Node* child, bool cleanup = true) override;

private:
    struct Plane {
        Node* node;
        Vec2 ratio;
        Vec2 offset;
    };

    void place(const Plane& plane) const;

    std::vector<Plane> m_planes;
};

} // namespace engine
