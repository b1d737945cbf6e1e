/*
 * Carries opacity on to nodes that the normal cascade would miss and, after the children, draws
 * the off-screen nodes by way of one shared texture.
 */
#include "Common/UI/ContainerNode.h"

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

ContainerNode::ContainerNode()
{
    setCascadeColor(true);
    setCascadeOpacity(true);
}

void ContainerNode::addToRenderTarget(Node* node)
{
    // The texture is made at the first call and keeps the size that the container has then, so set
    // the content size before adding nodes.
    if (!m_renderTarget) {
        m_renderTarget = make<RenderTexture>(contentSize());
        m_renderTarget->setPosition(contentSize().center());
    }
    m_offScreenNodes.emplace_back(node);
}

void ContainerNode::removeFromTarget(Node* node)
{
    std::erase(m_offScreenNodes, node);
}

void ContainerNode::setOpacity(std::uint8_t opacity)
{
    for (Node* child : children())
        if (dynamic_cast<Layer*>(child))
            child->setCascadeOpacity(true);
    // These nodes are no children, so no cascade reaches them.
    for (Node* node : m_offScreenNodes)
        node->setOpacity(opacity);
    Node::setOpacity(opacity);
}

void ContainerNode::visit(Renderer& renderer, const Affine& parentToWorld)
{
    Node::visit(renderer, parentToWorld);
    if (!m_renderTarget || !isVisible())
        return;
    m_renderTarget->clear();
    for (Node* node : m_offScreenNodes)
        m_renderTarget->paint(node);
    m_renderTarget->visit(renderer, parentToWorld * toParentTransform());
}
