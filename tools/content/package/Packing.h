// Laying out many small pictures on one.
#pragma once

#include <span>
#include <vector>

namespace content {

struct Size {
    int width = 0;
    int height = 0;
};

struct Corner {
    int x = 0;
    int y = 0;
};

struct Layout {
    int width = 1;
    int height = 1;
    /// The top left corner of each rectangle, in the order given.
    std::vector<Corner> corners;
};

/// Places the rectangles on as small a picture as it finds, each at least `gap` pixels clear of every other, so that
/// no filtered sample at a rectangle's rim reads its neighbour. Rectangles are never turned. The picture is at most
/// `widest` pixels wide unless one rectangle is wider. The result depends on nothing but the sizes and their order.
Layout packTightly(std::span<const Size> sizes, int gap, int widest = 2048);

} // namespace content
