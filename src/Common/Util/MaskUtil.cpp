#include "Common/Util/MaskUtil.h"

#include "engine/scene/Layer.h"

using namespace engine;

ClippingNode* MaskUtil::mask(Node* node, std::optional<Rect> rect)
{
    Node* parent = node->parent();
    if (!parent)
        return nullptr;
    const Size size = node->contentSize();
    const Vec2 corner = node->position() - (node->isAnchorIgnored() ? Vec2{} : node->anchorInPoints());

    const auto clip = ClippingNode::create(size);
    clip->setAnchor({0.5f, 0.5f});
    clip->setPosition(corner + size.center());
    if (rect) {
        const auto stencil = make<ColorLayer>(colors::White, rect->size);
        stencil->setPosition(rect->origin);
        clip->setStencil(stencil);
    }
    parent->addChild(clip, node->zOrder());
    clip->addChild(node);
    node->setPosition(node->position() - corner);
    return clip;
}
