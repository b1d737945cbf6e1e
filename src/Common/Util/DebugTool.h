#pragma once

namespace engine {
class Node;
}

namespace DebugTool {

/// Logs a line for every node below this one.
void traceChildren(const engine::Node* node, int indent = 0);

} // namespace DebugTool
