#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil would draw. The stencil is placed like a child but is none, and is never
/// seen. Without one, the node clips to its own content rectangle. Touches are not clipped.
class ClippingNode : public Node {
public:
    explicit ClippingNode(Node* stencil = nullptr) : m_stencil(stencil) {}

    /// A node of that size which clips to it.
    static Ref<ClippingNode> create(Size size);

    Node* stencil() const { return m_stencil; }
    void setStencil(Node* stencil);
    /// Shows the children everywhere else instead.
    void setInverted(bool inverted) { m_inverted = inverted; }
    /// Below 1, only the stencil's pixels with more alpha than this count. At first it is 1: all of its shapes count.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    Ref<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
};

} // namespace engine
