#pragma once

#include "Common/UI/SimpleRichLabelTTF.h"

#include <algorithm>

/// How far a rich text's block stands from the middle of its width: 0 for a centred one.
inline float offCentre(const SimpleRichLabelTTF& rich)
{
    const engine::Node& block = *rich.children().at(0);
    float widest = 0;
    for (const auto& run : block.children())
        widest = std::max(widest, run->position().x + run->contentSize().width);
    return block.position().x + widest / 2 - rich.contentSize().width / 2;
}
