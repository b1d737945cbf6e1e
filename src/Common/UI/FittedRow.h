#pragma once

#include <algorithm>
#include <cstddef>

/// How `count` equal things stand side by side in a box `boxWidth` wide: `gap` apart and centred, each `widest` wide,
/// or narrower, down to a point, where the row would not fit otherwise. The gaps never shrink.
struct FittedRow {
    float width = 0;  ///< Of each thing.
    float firstX = 0; ///< The middle of the first, from the left of the box.
    float step = 0;   ///< From one middle to the next.

    static FittedRow of(std::size_t count, float boxWidth, float widest, float gap)
    {
        if (count == 0)
            return {};
        const auto things = static_cast<float>(count);
        const float gaps = gap * (things - 1);
        const float width = widest * things + gaps > boxWidth ? std::max((boxWidth - gaps) / things, 1.f) : widest;
        return {.width = width, .firstX = (boxWidth - (width * things + gaps)) / 2 + width / 2, .step = width + gap};
    }
};
