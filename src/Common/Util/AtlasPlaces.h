#pragma once

#include <limits>

namespace engine {
class Node;
}

/// Keeps the places in the renderer's atlas of the pictures that sprites, nine-slices and particles show in and under
/// the node, and has those that have lost theirs read again for places: drawn from their own textures until they
/// earned them anew, each would cost a draw call of its own for half a second. For what a screen shows in every frame
/// from now on. Hidden nodes are passed over, and so are `except` with all under it and the pictures of more than
/// `mostPixels`, which would take the room of many small ones.
void prepareAtlasPlaces(engine::Node& node, const engine::Node* except = nullptr,
                        long mostPixels = std::numeric_limits<long>::max());
