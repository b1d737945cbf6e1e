#pragma once

// What a screen asks of a touch that it handles itself.

#include "engine/widget/ScrollView.h"

/// Whether the finger is still within `slack` points, on each axis, of where it came down.
inline bool isTap(const engine::Touch& touch, float slack)
{
    return std::abs(touch.travel().x) <= slack && std::abs(touch.travel().y) <= slack;
}

/// Whether the finger is on a part of the node that can be seen: not hidden, and not scrolled out of its list.
inline bool isTouchOn(const engine::Node* node, const engine::Touch& touch)
{
    return engine::isInSightAt(*node, touch.location()) && node->containsWorldPoint(touch.location());
}

/// Whether it also came down on the node.
inline bool isTapOn(const engine::Node* node, const engine::Touch& touch)
{
    return isTouchOn(node, touch) && node->containsWorldPoint(touch.startLocation());
}
