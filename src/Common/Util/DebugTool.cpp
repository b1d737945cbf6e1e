/*
 * Walks a node's subtree depth first and logs each descendant before its own children; the
 * starting node itself gets no line.
 */
#include "Common/Util/DebugTool.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Node.h"

void DebugTool::traceChildren(const engine::Node* node, int indent)
{
    for (const engine::Node* child : node->children()) {
        // Padding an empty string to `indent` gives the leading blanks: none for children at the
        // default, 4 for grandchildren.
        engine::logInfo(
            "{:{}}{}{{tag:{}, xOrder:{}, x:{:.2f}, y:{:.2f}, w:{:.2f}, h:{:.2f}, sx:{:.2f}, sy:{:.2f}, isRun:{:d}}}",
            "", indent, engine::typeName(typeid(*child)), child->tag(), child->zOrder(), child->position().x,
            child->position().y, child->contentSize().width, child->contentSize().height, child->scaleX(),
            child->scaleY(), child->isRunning());
        traceChildren(child, indent + 4);
    }
}
