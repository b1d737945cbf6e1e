#include "package/Packing.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>

namespace content {
namespace {

/// The top of what lies in a bin of one width: runs of columns, left to right, each with the height it is filled to.
/// Each rectangle goes where its bottom is lowest, then leftmost, resting on what lies below it.
class Skyline {
public:
    explicit Skyline(int width) : m_width(width), m_runs{{0, width, 0}} {}

    /// The corner of the place, or none if the rectangle is wider than the bin.
    std::optional<Corner> place(int width, int height)
    {
        std::optional<Corner> best;
        size_t bestRun = 0;
        int bestBottom = 0;
        for (size_t run = 0; run < m_runs.size() && m_runs[run].x + width <= m_width; ++run) {
            const int top = topOver(run, width);
            if (!best || top + height < bestBottom) {
                best = Corner{m_runs[run].x, top};
                bestRun = run;
                bestBottom = top + height;
            }
        }
        if (best)
            raise(bestRun, width, bestBottom);
        return best;
    }

private:
    struct Run {
        int x;
        int width;
        int top;
    };

    int topOver(size_t first, int width) const
    {
        int top = 0;
        for (size_t run = first; run < m_runs.size() && m_runs[run].x < m_runs[first].x + width; ++run)
            top = std::max(top, m_runs[run].top);
        return top;
    }

    void raise(size_t first, int width, int top)
    {
        const int left = m_runs[first].x;
        const int right = left + width;
        size_t last = first;
        while (last < m_runs.size() && m_runs[last].x + m_runs[last].width <= right)
            ++last;
        std::vector<Run> rest;
        if (last < m_runs.size()) {
            const Run& cut = m_runs[last];
            if (cut.x < right)
                rest.push_back({right, cut.x + cut.width - right, cut.top});
            else
                rest.push_back(cut);
            rest.insert(rest.end(), m_runs.begin() + std::ptrdiff_t(last) + 1, m_runs.end());
        }
        m_runs.resize(first);
        m_runs.push_back({left, width, top});
        m_runs.insert(m_runs.end(), rest.begin(), rest.end());
        merge();
    }

    void merge()
    {
        std::vector<Run> merged;
        for (const Run& run : m_runs) {
            if (!merged.empty() && merged.back().top == run.top)
                merged.back().width += run.width;
            else
                merged.push_back(run);
        }
        m_runs = std::move(merged);
    }

    int m_width;
    std::vector<Run> m_runs;
};

/// Each rectangle takes `gap` more on its right and below, within a bin `gap` wider than the picture, so that any two
/// are that far apart and the picture ends at the rectangles' own edges.
std::optional<Layout> packInOrder(std::span<const Size> sizes, std::span<const size_t> order, int gap, int width)
{
    Skyline skyline(width + gap);
    Layout layout{1, 1, std::vector<Corner>(sizes.size())};
    for (const size_t index : order) {
        const Size size = sizes[index];
        const std::optional<Corner> corner = skyline.place(size.width + gap, size.height + gap);
        if (!corner)
            return std::nullopt;
        layout.corners[index] = *corner;
        layout.width = std::max(layout.width, corner->x + size.width);
        layout.height = std::max(layout.height, corner->y + size.height);
    }
    return layout;
}

long areaOf(const Layout& layout)
{
    return long(layout.width) * layout.height;
}

} // namespace

Layout packTightly(std::span<const Size> sizes, int gap, int widest)
{
    if (sizes.empty())
        return {};
    int narrowest = 0;
    long rowWidth = 0;
    for (const Size& size : sizes) {
        narrowest = std::max(narrowest, size.width);
        rowWidth += size.width + gap;
    }
    widest = int(std::clamp<long>(rowWidth - gap, narrowest, std::max(widest, narrowest)));

    // The tallest first, as shelves are filled, and the widest first, for pictures of one height: each order finds
    // the smallest picture for some mixes of sizes.
    std::vector<size_t> byHeight(sizes.size());
    std::iota(byHeight.begin(), byHeight.end(), size_t(0));
    std::vector<size_t> byWidth = byHeight;
    std::ranges::stable_sort(byHeight, [&](size_t a, size_t b) {
        return std::pair(sizes[a].height, sizes[a].width) > std::pair(sizes[b].height, sizes[b].width);
    });
    std::ranges::stable_sort(byWidth, [&](size_t a, size_t b) {
        return std::pair(sizes[a].width, sizes[a].height) > std::pair(sizes[b].width, sizes[b].height);
    });

    // Every width of a coarse scan, then every width about the best of them.
    std::vector<Layout> found;
    const auto tryWidth = [&](int width) {
        for (const auto* order : {&byHeight, &byWidth})
            if (std::optional<Layout> layout = packInOrder(sizes, *order, gap, width))
                found.push_back(std::move(*layout));
    };
    const auto smallest = [&] { return std::ranges::min_element(found, {}, areaOf); };
    constexpr int kCoarseWidths = 128;
    const int step = std::max(1, (widest - narrowest) / kCoarseWidths);
    for (int width = narrowest; width <= widest; width += step)
        tryWidth(width);
    tryWidth(widest);
    const int around = smallest()->width;
    for (int width = std::max(narrowest, around - step + 1); width < std::min(widest, around + step); ++width)
        tryWidth(width);

    // Of pictures little larger than the smallest, the squarest: a long strip may not fit where a picture must go,
    // such as a page of the runtime's atlas.
    constexpr double kRoomForShape = 1.05;
    const double mostArea = kRoomForShape * double(areaOf(*smallest()));
    const auto best = std::ranges::min_element(found, {}, [&](const Layout& each) {
        return std::pair(double(areaOf(each)) <= mostArea ? std::max(each.width, each.height) : INT_MAX, areaOf(each));
    });
    return *best;
}

} // namespace content
