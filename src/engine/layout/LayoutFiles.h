// The files behind layouts.
#pragma once

#include "engine/layout/LayoutSpec.h"
#include "engine/render/SpriteFrame.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A layout from the search paths, parsed only when the file is new or has changed. Null, after one log line, if it
/// is missing or damaged.
std::shared_ptr<const NodeSpec> loadLayoutSpec(std::string_view file);

/// Has a worker parse the layout and those that it includes, so that reading it later parses nothing, and the fonts
/// of their text measure ahead what they will mostly show. A file that is missing or damaged is left for that
/// reading to report.
void prefetchLayout(std::string_view file);
/// Blocks until the worker has parsed what was asked for; the next frame then keeps it, and asks for what it includes.
void waitForLayoutPrefetch();

/// The picture files that the layout shows, those of its included layouts, timelines and named sheets too, each once.
/// A screen may have them decoded on the worker before it reads the layout. A missing layout gives none.
std::vector<std::string> layoutPictureFiles(std::string_view file);

/// The picture "file.png" or the frame "sheet.plist#name.png". Empty for no name, and after a log line if it is
/// missing.
SpriteFrame layoutPicture(std::string_view name);

} // namespace engine
