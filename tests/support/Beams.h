#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/NineSlice.h"

#include <algorithm>
#include <vector>

/// The world boxes of the bands drawn with the theme's beam below `root`: its title bars and footers.
inline std::vector<engine::Rect> beamBandsOf(engine::Node& root)
{
    std::vector<engine::Rect> bands;
    std::vector<engine::Node*> open{&root};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (const auto* band = dynamic_cast<const engine::NineSlice*>(node);
            band && band->frame().texture && band->frame().texture->file() == "theme/beam.png")
            bands.push_back(band->worldBox());
        for (const auto& child : node->children())
            open.push_back(child.get());
    }
    return bands;
}
