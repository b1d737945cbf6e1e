#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

/// A picture on the elite map, placed by its bottom left corner.
struct EliteMapItemData {
    engine::Vec2 position;
    engine::Size size;
    int layer = 0;
    std::string imgPath{};
    int tag = 0; ///< The z-order within the layer.
};

/// A level's button, placed by its middle.
struct EliteMapLevelData : EliteMapItemData {
    int levelId = 0;
};

/// What a map file says. The map is divided from the bottom into areas, each one background tile high.
struct EliteMapData {
    static constexpr int kAreaCount = 55;
    static constexpr float kAreaHeight = 156;

    /// Nothing, after a log line, if the file cannot be read.
    static std::optional<EliteMapData> read(int number);

    int number = 0; ///< 0 while none is loaded.
    engine::Vec2 origin;
    engine::Size size;
    std::vector<EliteMapItemData> sprites;
    std::vector<EliteMapLevelData> levels;
};
