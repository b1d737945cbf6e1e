// What the elements of a layout are as nodes.
#pragma once

#include "engine/layout/LayoutSpec.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {

/// The node of an element that names no class.
Ref<Node> makePlainNode(NodeKind kind);

/// Gives a node the size, pictures and text of its element. False if its class is not of the element's kind.
bool dressNode(Node& node, const NodeSpec& spec, const std::string& text, Size parent);

/// The attributes that any element may have, apart from its place and size.
void applyLook(Node& node, const NodeSpec& spec);

/// Makes a control, slider or menu item call `handler` when it is used, or when a finger comes down on it.
void connectUse(Node& node, const std::string& selector, std::function<void()> handler);
void connectTouchDown(Node& node, const std::string& selector, std::function<void()> handler);

/// Lets the node's opacity reach all that is below it.
void cascadeOpacity(Node& node);

} // namespace engine
