#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

/// The stage as a player sees it.
namespace play {

struct Sighting {
    engine::Node* node = nullptr;
    /// The part of the node's box that neither the screen's edge nor a scroll view cuts off, in world space.
    /// A point, for a node without a size.
    engine::Rect box;
    /// In a list of sightings, the index just past the node's descendants, which follow it.
    std::size_t end = 0;
    /// False for a node that is there only because some of its descendants can be seen.
    bool inSight = false;
};

/// The visible nodes on stage, parents first and from back to front. Valid until the game next runs.
std::vector<Sighting> lookAround();

/// Without its namespace.
const std::string& classOf(const engine::Node& node);
/// Empty unless the node is a control or a menu item that calls a layout's selector.
std::string_view selectorOf(const engine::Node& node);
/// Null unless the node is a label.
const std::string* textOf(const engine::Node& node);

/// The control or menu item that the node is, or lies within; else null.
engine::Node* buttonOf(engine::Node* node);
bool isDisabled(const engine::Node* button);

/// One indented line for each visible node, with places as scripts write them.
std::string describeStage();
/// One line for each named node on stage that is not in sight, hidden or not, with what keeps it out of sight: its own
/// and its parents' visibility, its opacity, size, scale and box, places as scripts write them.
std::string describeNamedOutOfSight();

} // namespace play
