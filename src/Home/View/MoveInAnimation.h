#pragma once

#include <initializer_list>

namespace engine {
class Node;
}

/// How the things on the home screen arrive. Each node keeps its resting place as its user data, so an animation that
/// is started again before it has ended still arrives there.
namespace MoveInAnimation {

/// After `delay` seconds, the node slides and fades in from `offsetX` beside its place.
void moveButton(engine::Node* node, float offsetX, float delay);
/// Brings in the buttons tagged 1, 2, 3... and whatever is tagged 11 to 17, from the left and the right in turn.
void moveIn(engine::Node* panel);
/// Deals what is visible of one team slot from where `previous`, a node of the slot before it, rests.
void moveCard(std::initializer_list<engine::Node*> slotNodes, engine::Node* previous, int slot);

} // namespace MoveInAnimation
