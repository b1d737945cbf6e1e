#pragma once

#include "engine/scene/ClippingNode.h"

namespace MaskUtil {

/// Clips a node to a rectangle of its own space, by default to its content. The node moves into a clipping node,
/// which takes its place and is returned; null, and nothing changes, if it has no parent.
engine::ClippingNode* mask(engine::Node* node, std::optional<engine::Rect> rect = {});

} // namespace MaskUtil
