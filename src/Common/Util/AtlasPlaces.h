#pragma once

#include <limits>

namespace engine {
class Node;
}

/// Keeps the places in the renderer's atlas of the pictures shown in and under the node, and has those that have lost
/// theirs read again for places: drawn from their own textures until they earned them anew, each would cost a draw
/// call of its own for half a second. Hidden nodes are passed over, and so are `except` with all under it and the
/// pictures of more than `mostPixels`, which would take the room of many small ones.
void prepareAtlasPlaces(const engine::Node& node, const engine::Node* except = nullptr,
                        long mostPixels = std::numeric_limits<long>::max());
