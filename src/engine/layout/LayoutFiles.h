// The files behind layouts.
#pragma once

#include "engine/layout/LayoutSpec.h"
#include "engine/render/SpriteFrame.h"

#include <memory>
#include <string_view>

namespace engine {

/// A layout from the search paths, parsed only when the file is new or has changed. Null, after one log line, if it
/// is missing or damaged.
std::shared_ptr<const NodeSpec> loadLayoutSpec(std::string_view file);

/// The picture "file.png" or the frame "sheet.plist#name.png". Empty for no name, and after a log line if it is
/// missing.
SpriteFrame layoutPicture(std::string_view name);

} // namespace engine
