/*
 * Slips a clipping node between a node and its parent, while the node keeps its place on the
 * screen and in the drawing order.
 */
#include "Common/Util/MaskUtil.h"

#include "engine/scene/Layer.h"

#include <vector>

using namespace engine;

ClippingNode* MaskUtil::mask(Node* node, std::optional<Rect> rect)
{
    Node* parent = node->parent();
    if (!parent)
        return nullptr;
    const Size size = node->contentSize();
    // The lower left corner of the content in the parent's space. A node that ignores its anchor
    // has its position there already.
    const Vec2 corner = node->position() - (node->isAnchorIgnored() ? Vec2{} : node->anchorInPoints());

    const auto clip = ClippingNode::create(size);
    clip->setAnchor({0.5f, 0.5f});
    clip->setPosition(corner + size.center());
    if (rect) {
        const auto stencil = make<ColorLayer>(colors::White, rect->size);
        stencil->setPosition(rect->origin);
        clip->setStencil(stencil);
    }
    // The clip takes the node's place in the drawing order: what was drawn over the node stays over it.
    std::vector<Ref<Node>> drawnOver;
    bool passed = false;
    // Gathered before the tree changes, since adding the clip would alter the list being walked.
    for (const Ref<Node>& sibling : parent->children()) {
        if (passed && sibling->zOrder() == node->zOrder())
            drawnOver.push_back(sibling);
        passed = passed || sibling.get() == node;
    }
    parent->addChild(clip, node->zOrder());
    clip->addChild(node);
    // The clip's own corner lies at `corner`, so that much comes off: a node at (130, 70) with its
    // corner at (100, 50) moves to (30, 20).
    node->setPosition(node->position() - corner);
    for (const Ref<Node>& sibling : drawnOver)
        sibling->setZOrder(sibling->zOrder());
    return clip;
}
