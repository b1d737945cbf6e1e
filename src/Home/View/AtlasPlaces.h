#pragma once

namespace engine {
class Node;
}

/// Keeps the places in the renderer's atlas of the pictures shown in and under the node, and has those that have lost
/// theirs read again for places: drawn from their own textures until they earned them anew, each would cost a draw
/// call of its own for half a second. For what the home screen shows in every frame from now on.
void prepareAtlasPlaces(engine::Node& node);
