// Where the nodes of a layout go within their parent.
#pragma once

#include "engine/layout/LayoutSpec.h"
#include "engine/scene/Node.h"

#include <span>

namespace engine {

/// A node that is built and has its size, and waits for its place.
struct Piece {
    const NodeSpec* spec;
    Ref<Node> node;
};

/// The size that a node asks for, or has by default, within a parent. Nothing if it follows picture, text or children.
std::optional<Size> wantedSize(const NodeSpec& spec, Size parent);

/// How wide a one-line label may grow before it meets an edge of its parent or of a tall phone's screen.
float roomForLabel(const NodeSpec& spec, Size parent);

/// Puts a piece where its `at` says.
void place(const Piece& piece, Size parent);

/// Lines up the pieces of a row, a column or a grid, and gives the container's size. `frame` is what shares refer to.
Size arrange(const NodeSpec& container, std::span<const Piece> pieces, Size frame);

} // namespace engine
