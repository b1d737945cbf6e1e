/*
 * Replaces a won card by a painted picture that is pulled along two sets of control points to a
 * destination. bind() has to come before swallow(), which reads the layout's nodes;
 * prepareCanvas() is optional and supplies the canvas early, and shake() needs neither.
 */
#include "Common/UI/Cards/CardFunnel.h"

#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr float kShrunkScale = 0.8f;

/// Into the canvas if it has the node's size. The node is left hidden in the corner.
Ref<RenderTexture> takePicture(Node* node, Ref<RenderTexture> canvas)
{
    const Size size = node->contentSize();
    if (!canvas || canvas->texture()->width() != static_cast<int>(size.width) ||
        canvas->texture()->height() != static_cast<int>(size.height))
        canvas = make<RenderTexture>(size);
    node->setScale(1);
    node->setPosition(node->anchorInPoints());
    canvas->paint(node);
    node->setVisible(false);
    return canvas;
}

std::array<Vec2, 3> positionsOf(const std::array<Ref<Node>, 3>& nodes)
{
    return {nodes[0]->position(), nodes[1]->position(), nodes[2]->position()};
}

} // namespace

void CardFunnel::bind(Binder& layout)
{
    layout.member("controlNodeDst", m_destination);
    layout.members("controlLeft{}", m_leftControls);
    layout.members("controlRight{}", m_rightControls);
}

void CardFunnel::shake(Node* card, Ref<Action> then)
{
    // Both actions run at once: the shrinking takes 0.5 s, while `then` starts after 0.3 + 0.3 +
    // 0.2 = 0.8 s.
    card->runAction(act::scaleTo(0.5f, kShrunkScale));
    card->runAction(
        act::sequence({act::eased(act::moveBy(0.3f, {0, 30}), ease::out(6)),
                       act::eased(act::moveBy(0.3f, {0, -40}), ease::backIn), act::delay(0.2f), std::move(then)}));
}

void CardFunnel::prepareCanvas(Size cardSize)
{
    m_canvas = make<RenderTexture>(cardSize);
    m_canvas->clear();
}

Ref<SuckEffectNode> CardFunnel::swallow(Node* card)
{
    auto effect = make<SuckEffectNode>();
    // Read before takePicture(), which moves the card into the corner.
    effect->m_startPoint = card->position();
    effect->m_endPoint = m_destination->position();
    // The canvas goes to the effect and the member is left empty, so a second swallow cannot paint
    // over the first one's picture.
    effect->setTexture(takePicture(card, std::exchange(m_canvas, {})));
    effect->setScale(kShrunkScale);
    effect->setLeftControlPoints(positionsOf(m_leftControls));
    effect->setRightControlPoints(positionsOf(m_rightControls));
    return effect;
}
