#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

Ref<ClippingNode> ClippingNode::create(Size size)
{
    auto node = make<ClippingNode>();
    node->setContentSize(size);
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (m_stencil)
        m_stencil->exitStage();
    m_stencil = stencil;
    if (m_stencil && isRunning())
        m_stencil->enterStage();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil)
        m_stencil->enterStage();
}

void ClippingNode::onExit()
{
    if (m_stencil)
        m_stencil->exitStage();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld)
{
    if (!isVisible())
        return;
    const Affine toWorld = parentToWorld * toParentTransform();
    const Rect box({}, contentSize());
    const auto content = [&] { Node::visit(renderer, parentToWorld); };
    if (m_stencil)
        renderer.clipToStencil([&] { m_stencil->visit(renderer, toWorld); }, m_inverted, m_alphaThreshold, content);
    else if (m_inverted || toWorld.b != 0 || toWorld.c != 0)
        renderer.clipToStencil([&] { renderer.drawQuad({}, toWorld, box, {}, colors::White); }, m_inverted, 1, content);
    else
        renderer.clipToRect(toWorld.apply(box), content);
}

} // namespace engine
