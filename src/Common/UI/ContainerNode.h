#pragma once

#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

/// A node whose colour and opacity reach its children, and the children of those that are layers.
class ContainerNode : public engine::Node {
public:
    ContainerNode();

    /// Draws a node, which is no child and does not run, into a picture of the container's size that lies above the
    /// children. Such nodes blend with each other and not with the scene.
    void addToRenderTarget(engine::Node* node);
    void removeFromTarget(engine::Node* node);

    void setOpacity(std::uint8_t opacity) override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    std::vector<engine::Ref<engine::Node>> m_offScreenNodes;
    engine::Ref<engine::RenderTexture> m_renderTarget;
};
