// Turns the text of a layout into a tree of parsed elements.
#pragma once

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutSpec.h"

namespace engine {

/// An emoji that a layout uses as a picture. The content build draws it at this path.
struct EmojiPicture {
    std::string emoji;
    int side;
    std::string path;
};

struct ParsedLayout {
    NodeSpec root;
    std::vector<EmojiPicture> emojis;
};

/// Throws LayoutError.
ParsedLayout parseLayout(std::string xml, const StyleSheet& sharedStyles);

} // namespace engine
