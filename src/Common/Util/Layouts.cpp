/*
 * Reads layout files into node trees, logs how long that took, and supplies a reader that already
 * knows the common controls.
 */
#include "Common/Util/Layouts.h"

#include "Common/UI/HintBubble.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/io/FileSystem.h"

#include <ctime>

using namespace engine;

LayoutReader CCBUtil::commonReader()
{
    // Built on the first call and then returned as a copy, so a caller can add classes without
    // changing what others get.
    static const LayoutReader reader =
        LayoutReader()
            .add<HintBubble, ScrollBarLayer, SystemNoticeLayer, PopupLayer, TControlButton, StateControlButton>();
    return reader;
}

Ref<Node> CCBUtil::readNodeGraphFromFile(const LayoutReader& reader, std::string_view file, Node* owner)
{
    const std::clock_t start = std::clock();
    const std::string path = FileSystem::instance().fullPath(file);
    logDebug("get full ccb path:{}", path);
    // The reader gets the name as passed in; the full path serves only the log.
    Ref<Node> root = reader.read(file, owner);
    logDebug("read ccbi file:{}, time: {:f}", path, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    return root;
}

void CCBUtil::reportWrongRoot(std::string_view file, const std::type_info& wanted)
{
    logMissing("binding", std::string(file) + ": no root of class " + typeName(wanted));
}
