#include "NationFight/View/Component/FogPicture.h"

#include "NationFight/Model/NationFightProxy.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>

using namespace engine;

namespace {

/// Each thread that paints takes bands of rows in turn, each of 2 to the power of this many rows.
constexpr int kRowsOfAShare = 5;

/// A row's pixels are left alone, or redrawn, in runs of 32 at least, and of no more than 64 runs.
int chunkShiftFor(int width)
{
    int shift = 5;
    while (((width - 1) >> shift) >= 64)
        ++shift;
    return shift;
}

/// A pixel's darkness at its deepest.
constexpr double kDeepest = 255;

/// The product of two bytes as fractions of 255, rounded as the driver's blending rounds it.
constexpr int times(int first, int second)
{
    const int product = first * second + 128;
    return (product + (product >> 8)) >> 8;
}

/// The first of `low` to `high` for which `holds`, which is false before it and true from it on; `high` if none.
template <typename Holds>
int firstWhere(int low, int high, Holds holds)
{
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

/// Between two bytes by a weight of 0 to 255, rounded. Of the ways of mixing and rounding tried, this came nearest
/// the software driver's own filtering of the disc's rim, within a level in nearly all of the pixels that differ.
constexpr int mixed8(int first, int second, int weight)
{
    return first + (((second - first) * weight + 128) >> 8);
}

/// The disc's alpha between four of its pixels, the upper pair first, by the place's fractions of 256.
constexpr int filtered(int upperLeft, int upperRight, int lowerLeft, int lowerRight, int sideways, int downwards)
{
    return mixed8(mixed8(upperLeft, upperRight, sideways), mixed8(lowerLeft, lowerRight, sideways), downwards);
}

/// The driver's fixed point for a place between pixels: 8 bits of fraction.
int fixedPlace(float place)
{
    return static_cast<int>(std::floor(place * 256));
}

} // namespace

FogPicture::FogPicture(int width, int height, const Image& disc)
    : FogPicture(width, height, std::make_shared<const VisionDisc>(VisionDisc::of(disc)))
{}

FogPicture::FogPicture(int width, int height, std::shared_ptr<const VisionDisc> disc)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_texture(Texture::ink(m_width, m_height)),
      m_disc(disc && disc->isWhole() ? std::move(disc)
                                     : std::make_shared<const VisionDisc>(VisionDisc::of(Image(1, 1)))),
      m_discWidth(m_disc->width),
      m_discHeight(m_disc->height),
      m_chunkShift(chunkShiftFor(m_width)),
      m_unsettled(m_height, chunksOf(0, m_width)),
      m_rowDiscs(m_height),
      m_rowBefore{std::vector<std::uint8_t>(m_width), std::vector<std::uint8_t>(m_width)}
{
    m_texture->coverageToChange();
}

std::uint8_t FogPicture::at(int x, int y)
{
    finish();
    const auto coverage = m_texture->coverage();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage.empty())
        return 0;
    return coverage[static_cast<std::size_t>(y) * m_width + x];
}

FogPicture::~FogPicture()
{
    m_texture->readyBeforeUpload({});
    m_owed.clear();
    if (!m_painter.joinable())
        return;
    finish();
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_secondWake.notify_one();
    m_painter.join();
    m_secondPainter.join();
}

void FogPicture::paint(std::span<const Cover> covers, std::span<const Disc> discs)
{
    finish();
    prepare(covers, discs.size());
    placeShare(discs, 0, 1);
    const Changed changed = paintShare(covers, discs.size(), m_texture->coverageToChange(), 0, 1);
    m_texture->coverageChanged(changed.top, changed.bottom, changed.left, changed.right);
}

void FogPicture::owe(std::span<const Cover> covers, std::span<const Disc> discs, bool clearFirst)
{
    m_owed.push_back({{covers.begin(), covers.end()}, {discs.begin(), discs.end()}, clearFirst});
    leaveOutHidden(m_owed);
    if (m_owed.size() > kMostOwed)
        startOwed();
    m_texture->readyBeforeUpload([this] { finish(); });
}

void FogPicture::startOwed()
{
    if (m_owed.empty())
        return;
    if (!m_painter.joinable())
        startThreads();
    {
        const std::scoped_lock lock(m_mutex);
        std::ranges::move(m_owed, std::back_inserter(m_waiting));
        leaveOutHidden(m_waiting);
    }
    m_owed.clear();
    m_wake.notify_one();
    // The engine's thread goes on with the frame, gathering the draws and sending those before the fog's, and waits
    // for the painting only as the fog's texture is sent: waiting where the fog is drawn, it would wait for much of
    // the painting in every frame that paints.
    m_texture->readyBeforeUpload([this] { finish(); });
}

void FogPicture::startThreads()
{
    const std::span<std::uint8_t> coverage = m_texture->coverageToChange();
    // Two threads share the work, each placing every second disc and painting every second band of rows.
    m_secondPainter = std::thread([this, coverage] {
        std::uint64_t done = 0;
        std::unique_lock lock(m_mutex);
        while (true) {
            m_secondWake.wait(lock, [&] { return m_shared != done || m_stopping; });
            if (m_stopping)
                return;
            done = m_shared;
            lock.unlock();
            placeShare(m_current.discs, 1, 2);
            m_phase.arrive_and_wait();
            m_secondChanged = paintShare(m_current.covers, m_current.discs.size(), coverage, 1, 2);
            m_phase.arrive_and_wait();
            lock.lock();
        }
    });
    m_painter = std::thread([this, coverage] {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return !m_waiting.empty() || m_stopping; });
            if (m_stopping)
                return;
            m_current = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_painting = true;
            lock.unlock();
            Changed changed = m_current.clearFirst ? clearPixels(coverage) : Changed{};
            prepare(m_current.covers, m_current.discs.size());
            lock.lock();
            ++m_shared;
            m_secondWake.notify_one();
            lock.unlock();
            placeShare(m_current.discs, 0, 2);
            m_phase.arrive_and_wait();
            changed = changed.joined(paintShare(m_current.covers, m_current.discs.size(), coverage, 0, 2));
            m_phase.arrive_and_wait();
            lock.lock();
            m_changed = m_changed.joined(changed.joined(m_secondChanged));
            m_painting = false;
            m_painted = true;
            m_done.notify_one();
        }
    });
}

void FogPicture::leaveOutHidden(std::deque<Redraw>& redraws) const
{
    // From the last back: what the redraws after each leave of it, until one of which nothing shows.
    double left = 1;
    for (std::size_t redraw = redraws.size(); redraw-- > 0;) {
        if (left * kDeepest < 0.5) {
            redraws.erase(redraws.begin(), redraws.begin() + static_cast<std::ptrdiff_t>(redraw) + 1);
            return;
        }
        if (redraws[redraw].clearFirst) {
            redraws.erase(redraws.begin(), redraws.begin() + static_cast<std::ptrdiff_t>(redraw));
            return;
        }
        left *= leftBy(redraws[redraw].covers);
    }
}

double FogPicture::leftBy(std::span<const Cover> covers) const
{
    double left = 1;
    for (const Cover& cover : covers) {
        if (cover.area.minX() <= 0 && cover.area.minY() <= 0 && cover.area.maxX() >= m_width &&
            cover.area.maxY() >= m_height)
            left *= 1 - cover.darkness / kDeepest;
    }
    return left;
}

void FogPicture::finish()
{
    startOwed();
    if (!m_painter.joinable())
        return;
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_waiting.empty() && !m_painting; });
    if (std::exchange(m_painted, false))
        m_texture->coverageChanged(m_changed.top, m_changed.bottom, m_changed.left, m_changed.right);
    m_changed = {};
}

FogPicture::Changed FogPicture::clearPixels(std::span<std::uint8_t> coverage)
{
    std::ranges::fill(coverage, 0);
    std::ranges::fill(m_unsettled, chunksOf(0, m_width));
    return {0, m_height, 0, m_width};
}

void FogPicture::clear()
{
    finish();
    const Changed changed = clearPixels(m_texture->coverageToChange());
    m_texture->coverageChanged(changed.top, changed.bottom, changed.left, changed.right);
}

int FogPicture::alphaAt(int x, int y) const
{
    x = std::clamp(x, 0, m_discWidth - 1);
    y = std::clamp(y, 0, m_discHeight - 1);
    return m_disc->alpha[static_cast<std::size_t>(y) * m_discWidth + x];
}

int FogPicture::sample(float s, float t) const
{
    const int across = fixedPlace(s), down = fixedPlace(t);
    const int x = across >> 8, y = down >> 8;
    return filtered(alphaAt(x, y), alphaAt(x + 1, y), alphaAt(x, y + 1), alphaAt(x + 1, y + 1), across & 255,
                    down & 255);
}

void FogPicture::place(const Disc& disc, PlacedDisc& placed) const
{
    // A disc that stands where it stood cuts as it cut.
    if (placed.toPicture == disc.toPicture)
        return;
    placed.toPicture = disc.toPicture;
    const Affine from = disc.toPicture.inverted();
    placed.fromPicture = from;
    placed.upright = from.b == 0 && from.c == 0 && from.a > 0 && from.d > 0;
    const Rect box = disc.toPicture.apply(Rect(0, 0, m_discWidth, m_discHeight));
    // A pixel is drawn whose middle lies within; a pixel more on each side, to be sure, each tried.
    const auto column = [](float x) { return static_cast<int>(std::ceil(x - 0.5f)); };
    placed.left = std::clamp(column(box.minX()) - 1, 0, m_width);
    placed.right = std::clamp(column(box.maxX()) + 1, 0, m_width);
    placed.top = std::clamp(column(static_cast<float>(m_height) - box.maxY()) - 1, 0, m_height);
    placed.bottom = std::clamp(column(static_cast<float>(m_height) - box.minY()) + 1, 0, m_height);
    placed.rows.clear();
    if (!placed.upright)
        return;
    const auto across = [&](int x) { return from.a * (static_cast<float>(x) + 0.5f) + from.tx; };
    // Where each column samples the disc's picture, the same in every row.
    const int first = firstWhere(placed.left, placed.right, [&](int x) { return across(x) >= 0; });
    const int last = firstWhere(first, placed.right, [&](int x) { return across(x) >= m_discWidth; });
    placed.first = first;
    placed.columns.resize(last - first);
    for (int x = first; x < last; ++x)
        placed.columns[x - first] = fixedPlace(across(x) - 0.5f);
    // The first column that samples from each of the picture's columns or beyond it, from the one before its first.
    placed.starts.assign(m_discWidth + 2, last);
    for (int x = first, pixel = 0; x < last; ++x)
        for (const int reached = std::clamp((placed.columns[x - first] >> 8) + 1, 0, m_discWidth + 1); pixel <= reached;
             ++pixel)
            placed.starts[pixel] = x;
    const auto startOf = [&](int pixel) { return placed.starts[std::clamp(pixel + 1, 0, m_discWidth + 1)]; };
    placed.rows.resize(placed.bottom - placed.top);
    for (int y = placed.top; y < placed.bottom; ++y) {
        DiscRow& row = placed.rows[y - placed.top];
        row.first = row.last = row.clearFirst = row.clearLast = first;
        const float height = from.d * (static_cast<float>(m_height - y) - 0.5f) + from.ty;
        if (!(height > 0 && height <= m_discHeight))
            continue;
        const int down = fixedPlace(static_cast<float>(m_discHeight) - height - 0.5f);
        row.above = std::clamp(down >> 8, 0, m_discHeight - 1);
        row.below = std::clamp((down >> 8) + 1, 0, m_discHeight - 1);
        row.weight = down & 255;
        const VisionDisc::Row &above = m_disc->rows[row.above], &below = m_disc->rows[row.below];
        if (!m_disc->convex) {
            row.last = last;
            continue;
        }
        const int seenFirst = std::min(above.seenFirst, below.seenFirst);
        const int seenLast = std::max(above.seenLast, below.seenLast);
        if (seenFirst > seenLast)
            continue;
        // Both pixels that a column samples between, of both rows.
        row.first = startOf(seenFirst - 1);
        row.last = std::max(row.first, startOf(seenLast + 1));
        const int opaqueFirst = std::max(above.opaqueFirst, below.opaqueFirst);
        const int opaqueLast = std::min(above.opaqueLast, below.opaqueLast);
        row.clearFirst = std::clamp(startOf(opaqueFirst), row.first, row.last);
        row.clearLast = std::clamp(startOf(opaqueLast), row.clearFirst, row.last);
    }
}

void FogPicture::cover(std::uint8_t* row, int y, int left, int right, std::span<const Cover> covers) const
{
    const float middle = static_cast<float>(m_height - y) - 0.5f;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const Cover& each = covers[i];
        if (!(middle >= each.area.minY() && middle < each.area.maxY()))
            continue;
        const int from = std::max(left, static_cast<int>(std::ceil(each.area.minX() - 0.5f)));
        const int to = std::min(right, static_cast<int>(std::ceil(each.area.maxX() - 0.5f)));
        const std::array<std::uint8_t, 256>& deepened = m_deepened[i];
        for (int x = from; x < to; ++x)
            row[x] = deepened[row[x]];
    }
}

void FogPicture::cut(std::uint8_t* row, int y, int left, int right, const PlacedDisc& disc) const
{
    const Affine& from = disc.fromPicture;
    const auto cutTo = [&](int x, int alpha) { row[x] = static_cast<std::uint8_t>(times(row[x], 255 - alpha)); };
    if (!disc.upright) {
        const float middle = static_cast<float>(m_height - y) - 0.5f;
        for (int x = left; x < right; ++x) {
            const Vec2 point = from.apply(Vec2(static_cast<float>(x) + 0.5f, middle));
            if (point.x >= 0 && point.x < m_discWidth && point.y > 0 && point.y <= m_discHeight)
                cutTo(x, sample(point.x - 0.5f, static_cast<float>(m_discHeight) - point.y - 0.5f));
        }
        return;
    }
    // The columns that it clears whole are cleared by the caller, after every disc's rim.
    const DiscRow& cuts = disc.rows[y - disc.top];
    const std::uint8_t* above = &m_disc->alpha[static_cast<std::size_t>(cuts.above) * m_discWidth];
    const std::uint8_t* below = &m_disc->alpha[static_cast<std::size_t>(cuts.below) * m_discWidth];
    const auto sampled = [&](int from, int to) {
        for (int x = std::max(from, left); x < std::min(to, right); ++x) {
            const int place = disc.columns[x - disc.first];
            const int leftOf = std::clamp(place >> 8, 0, m_discWidth - 1);
            const int rightOf = std::clamp((place >> 8) + 1, 0, m_discWidth - 1);
            cutTo(x, filtered(above[leftOf], above[rightOf], below[leftOf], below[rightOf], place & 255, cuts.weight));
        }
    };
    sampled(cuts.first, cuts.clearFirst);
    sampled(cuts.clearLast, cuts.last);
}

std::uint64_t FogPicture::chunksOf(int left, int right) const
{
    if (left >= right)
        return 0;
    const int first = left >> m_chunkShift, last = (right - 1) >> m_chunkShift;
    const std::uint64_t upToLast = last >= 63 ? ~0ull : (2ull << last) - 1;
    return upToLast & ~((1ull << first) - 1);
}

bool FogPicture::steady(const std::uint8_t* from, int count) const
{
    if (m_onlyWhiteSteady) {
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, from + i, 8);
            if (eight != ~0ull)
                return false;
        }
        for (; i < count; ++i)
            if (from[i] != 255)
                return false;
        return true;
    }
    return std::all_of(from, from + count, [&](std::uint8_t value) { return m_steady[value] != 0; });
}

void FogPicture::prepare(std::span<const Cover> covers, std::size_t discs)
{
    m_deepened.resize(covers.size());
    m_steady.fill(1);
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const int kept = 255 - covers[i].darkness;
        for (int value = 0; value < 256; ++value) {
            // Never beyond 255: what it keeps is at most what it leaves room for.
            m_deepened[i][value] = static_cast<std::uint8_t>(covers[i].darkness + times(value, kept));
            if (m_deepened[i][value] != value)
                m_steady[value] = 0;
        }
    }
    m_onlyWhiteSteady = m_steady[255] && std::count(m_steady.begin(), m_steady.end(), 1) == 1;
    if (m_placed.size() < discs)
        m_placed.resize(discs);
}

void FogPicture::placeShare(std::span<const Disc> discs, int share, int shares)
{
    for (std::size_t i = share; i < discs.size(); i += shares)
        place(discs[i], m_placed[i]);
}

bool FogPicture::ownsRow(int y, int share, int shares) const
{
    return (y >> kRowsOfAShare) % shares == share;
}

FogPicture::Changed FogPicture::Changed::joined(const Changed& other) const
{
    if (top >= bottom)
        return other;
    if (other.top >= other.bottom)
        return *this;
    return {std::min(top, other.top), std::max(bottom, other.bottom), std::min(left, other.left),
            std::max(right, other.right)};
}

FogPicture::Changed FogPicture::paintShare(std::span<const Cover> covers, std::size_t discs,
                                           std::span<std::uint8_t> coverage, int share, int shares)
{
    for (int y = 0; y < m_height; ++y)
        if (ownsRow(y, share, shares))
            m_rowDiscs[y].clear();
    for (std::size_t i = 0; i < discs; ++i) {
        const PlacedDisc& placed = m_placed[i];
        for (int y = placed.top; y < placed.bottom; ++y)
            if (ownsRow(y, share, shares) &&
                (!placed.upright || placed.rows[y - placed.top].first < placed.rows[y - placed.top].last))
                m_rowDiscs[y].push_back(static_cast<std::uint16_t>(i));
    }
    std::vector<std::pair<int, int>>& clears = m_clears[share];
    std::vector<std::uint8_t>& rowBefore = m_rowBefore[share];
    Changed changed;
    for (int y = 0; y < m_height; ++y) {
        if (!ownsRow(y, share, shares))
            continue;
        const std::vector<std::uint16_t>& here = m_rowDiscs[y];
        std::uint64_t& unsettled = m_unsettled[y];
        if (unsettled == 0 && here.empty())
            continue;
        std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * m_width;
        // What a disc clears whole ends at nought whatever came before or comes after: the covers leave it out, and
        // it is cleared once the rims are cut.
        clears.clear();
        std::uint64_t reached = 0;
        for (const std::uint16_t disc : here) {
            const PlacedDisc& placed = m_placed[disc];
            if (!placed.upright) {
                reached |= chunksOf(placed.left, placed.right);
                continue;
            }
            const DiscRow& cuts = placed.rows[y - placed.top];
            reached |= chunksOf(cuts.first, cuts.last);
            if (cuts.clearFirst < cuts.clearLast)
                clears.emplace_back(cuts.clearFirst, cuts.clearLast);
        }
        std::ranges::sort(clears);
        // Whether the row changes, told from what it held where anything may change.
        const std::uint64_t touched = unsettled | reached;
        if (touched == 0)
            continue;
        const int touchedFrom = std::countr_zero(touched) << m_chunkShift;
        const int touchedTo = std::min((64 - std::countl_zero(touched)) << m_chunkShift, m_width);
        std::memcpy(rowBefore.data(), row + touchedFrom, touchedTo - touchedFrom);
        // The covers change only what is not as they would leave it.
        for (std::uint64_t runs = unsettled; runs != 0;) {
            const int first = std::countr_zero(runs);
            const int last = first + std::countr_one(runs >> first);
            runs &= last >= 64 ? 0 : ~0ull << last;
            const int left = first << m_chunkShift, right = std::min(last << m_chunkShift, m_width);
            int from = left;
            for (const auto& [clearFrom, clearTo] : clears) {
                if (clearTo <= from)
                    continue;
                if (clearFrom >= right)
                    break;
                if (from < clearFrom)
                    cover(row, y, from, clearFrom, covers);
                from = std::max(from, clearTo);
            }
            if (from < right)
                cover(row, y, from, right, covers);
        }
        for (const std::uint16_t disc : here) {
            const PlacedDisc& placed = m_placed[disc];
            cut(row, y, placed.left, placed.right, placed);
        }
        for (const auto& [from, to] : clears)
            std::memset(row + from, 0, to - from);
        std::uint64_t stillUnsettled = 0;
        for (std::uint64_t chunks = touched; chunks != 0; chunks &= chunks - 1) {
            const int chunk = std::countr_zero(chunks);
            const int left = chunk << m_chunkShift, right = std::min(left + (1 << m_chunkShift), m_width);
            if (!steady(row + left, right - left))
                stillUnsettled |= 1ull << chunk;
        }
        unsettled = stillUnsettled;
        // The columns from the first that differs to past the last.
        const std::span<const std::uint8_t> before(rowBefore.data(), touchedTo - touchedFrom);
        const std::span<const std::uint8_t> after(row + touchedFrom, touchedTo - touchedFrom);
        const auto first = std::mismatch(before.begin(), before.end(), after.begin()).first;
        if (first == before.end())
            continue;
        const auto last = std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first;
        const int left = touchedFrom + static_cast<int>(first - before.begin());
        const int right = touchedTo - static_cast<int>(last - before.rbegin());
        changed = changed.joined({y, y + 1, left, right});
    }
    return changed;
}
