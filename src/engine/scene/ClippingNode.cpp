#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

#include <typeinfo>

namespace engine {
namespace {

/// A stencil that draws one upright rectangle, as a plain colour layer does, clips as a rectangle does; its colour does
/// not matter while no alpha test reads it.
bool isUprightRectangle(const Node& stencil, const Affine& toWorld)
{
    return typeid(stencil) == typeid(ColorLayer) && stencil.isVisible() && stencil.children().empty() &&
           !stencil.shader() && toWorld.b == 0 && toWorld.c == 0;
}

} // namespace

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
    // Clipped to a rectangle, what lies outside it is cut or left out before it reaches GL, and the window's stencil
    // is neither cleared nor drawn into.
    if (m_stencil && !m_inverted && m_alphaThreshold >= 1) {
        const Affine stencilToWorld = toWorld * m_stencil->toParentTransform();
        if (isUprightRectangle(*m_stencil, stencilToWorld))
            return renderer.clipToRect(stencilToWorld.apply(Rect({}, m_stencil->contentSize())), content);
    }
    if (m_stencil)
        renderer.clipToStencil([&] { m_stencil->visit(renderer, toWorld); }, m_inverted, m_alphaThreshold, content);
    else if (m_inverted || toWorld.b != 0 || toWorld.c != 0)
        renderer.clipToStencil([&] { renderer.drawQuad({}, toWorld, box, {}, colors::White); }, m_inverted, 1, content);
    else
        renderer.clipToRect(toWorld.apply(box), content);
}

} // namespace engine
