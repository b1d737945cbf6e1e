/*
 * Checks the packing of rectangles into one picture by properties of the result rather than by
 * fixed positions, so the placing itself may change as long as these hold. Each test packs its
 * sizes with a gap of 2, lets a shared helper check that they lie inside and apart, and compares
 * the picture's area with a lower bound computed from the same sizes.
 */
#include "package/Packing.h"

#include <gmock/gmock.h>

namespace {

using content::Layout;
using content::Size;

/// Every rectangle lies inside the picture, and any two are at least `gap` apart along one axis.
void expectClearOfEachOther(const std::vector<Size>& sizes, const Layout& layout, int gap)
{
    // Corners are matched to sizes by index, so the counts must agree before the loops read them.
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(layout.corners.size(), sizes.size());
    for (size_t a = 0; a < sizes.size(); ++a) {
        const auto [x, y] = layout.corners[a];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + sizes[a].width <= layout.width && y + sizes[a].height <= layout.height)
            << "rectangle " << a << " at " << x << "," << y << " outside " << layout.width << "x" << layout.height;
        for (size_t b = a + 1; b < sizes.size(); ++b) {
            const auto [u, v] = layout.corners[b];
            // Distance along one axis is enough: with a gap of 2, a rectangle 30 wide at x = 0
            // allows a neighbour at x = 32 whatever its y.
            const bool apart = x + sizes[a].width + gap <= u || u + sizes[b].width + gap <= x ||
                               y + sizes[a].height + gap <= v || v + sizes[b].height + gap <= y;
            EXPECT_TRUE(apart) << "rectangles " << a << " and " << b << " lie within " << gap << " of each other";
        }
    }
}

/// No picture can be smaller than the rectangles with their gaps, nor narrower than the widest or lower than the
/// tallest.
double leastArea(const std::vector<Size>& sizes, int gap)
{
    long area = 0;
    int widest = 0;
    int tallest = 0;
    for (const Size& size : sizes) {
        area += long(size.width + gap) * (size.height + gap);
        widest = std::max(widest, size.width);
        tallest = std::max(tallest, size.height);
    }
    // For {3000, 10}, {10, 10} and {20, 30} with a gap of 2, the padded areas sum to 36024 + 144 +
    // 704 = 36872, but a picture 3000 wide and 30 high has 90000, so that bound counts.
    return double(std::max(area, long(widest) * tallest));
}

std::vector<Size> times(int count, std::initializer_list<Size> sizes)
{
    std::vector<Size> all;
    for (const Size& size : sizes)
        all.insert(all.end(), size_t(count), size);
    return all;
}

TEST(Packing, TheLargeCardsBordersTakeLittleMoreThanTheirOwnArea)
{
    // The frames of the large cards' borders, nine grades of each piece, which shelves in their order left 61% empty.
    const std::vector<Size> sizes =
        times(9, {{133, 128}, {322, 16}, {49, 48}, {16, 539}, {11, 504}, {329, 55}, {175, 176}});
    const Layout layout = content::packTightly(sizes, 2);
    expectClearOfEachOther(sizes, layout, 2);
    EXPECT_LE(double(layout.width) * layout.height, 1.15 * leastArea(sizes, 2)) << layout.width << "x" << layout.height;
    EXPECT_LE(layout.width, 2048);
}

TEST(Packing, KeepsEveryRectangleClearAndTheAreaNearTheirOwn)
{
    struct Case {
        const char* what;
        std::vector<Size> sizes;
        // Factor on `leastArea`: 1 for the lone 30 by 20 rectangle allows at most 32 * 22 = 704.
        double mostArea;
    };
    const std::vector<Case> cases{
        {"one", {{30, 20}}, 1.},
        {"frames of one size", times(6, {{230, 230}}), 1.05},
        {"a row of glyphs", times(40, {{21, 32}}), 1.10},
        {"thumbnails and their stars", times(8, {{162, 225}, {168, 28}}), 1.20},
        {"one wider than the widest picture", {{3000, 10}, {10, 10}, {20, 30}}, 1.5},
        {"a mix", {{300, 7}, {5, 400}, {64, 64}, {1, 1}, {128, 32}, {32, 128}, {200, 200}, {90, 3}}, 1.1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Layout layout = content::packTightly(each.sizes, 2);
        expectClearOfEachOther(each.sizes, layout, 2);
        EXPECT_LE(double(layout.width) * layout.height, each.mostArea * leastArea(each.sizes, 2))
            << layout.width << "x" << layout.height;
    }
}

} // namespace
