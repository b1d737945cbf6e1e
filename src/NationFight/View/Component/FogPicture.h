#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Texture.h"

#include <array>
#include <barrier>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

struct VisionDisc;

/// The fog's picture, made in memory a byte a pixel: its darkness, which covers deepen and discs of sight cut as the
/// driver would blend them into a picture of its own, and of which only the rows that a redraw changed are sent to
/// the GPU. Painting into a picture of the driver's cost the software driver a hand-over of that picture to all its
/// threads at every redraw, however little changed.
///
/// Its space is that of its pixels with y upwards, the bottom left corner at the origin; the texture's top row is that
/// of the highest pixels. A redraw leaves alone the pixels that the covers would leave as they are, as deep as they
/// go, where no disc reaches.
class FogPicture {
public:
    /// Deepens the darkness within `area` as a layer of black in `darkness`'s alpha would.
    struct Cover {
        engine::Rect area;
        std::uint8_t darkness = 0;
    };
    /// Takes away the darkness as far as the disc's picture is opaque there, sampled as the driver samples it between
    /// its pixels. `toPicture` takes the disc picture's points, y upwards from its bottom left corner, to the fog's.
    struct Disc {
        engine::Affine toPicture;
    };

    /// `disc` is the picture of every disc of sight, of which only the alpha counts.
    FogPicture(int width, int height, const engine::Image& disc);
    /// As above, with what the fog reads of that picture, which it shares; one that lacks part of its pixels cuts
    /// nothing.
    FogPicture(int width, int height, std::shared_ptr<const VisionDisc> disc);
    ~FogPicture();
    FogPicture(const FogPicture&) = delete;
    FogPicture& operator=(const FogPicture&) = delete;

    /// A redraw over what the last left: the covers deepen the darkness, then each disc cuts it, in their order.
    void paint(std::span<const Cover> covers, std::span<const Disc> discs);
    /// A redraw as paint() makes it, after clearing the picture if `clearFirst`, kept to be painted on threads of the
    /// picture's own once startOwed() hands them what is owed, behind the redraws owed before it. So frames that are
    /// not drawn, as a play script draws only for a shot, redraw as a window's frames do, and paint only as the picture
    /// is next drawn or read: a redraw of which those after it leave less than half a level, as their covers deepen the
    /// darkness over it, is not painted at all. Beyond so many owed, they are handed to the threads at once.
    void owe(std::span<const Cover> covers, std::span<const Disc> discs, bool clearFirst = false);
    /// Hands the redraws owed to the picture's threads, which paint them in turn while the engine's thread goes on:
    /// the texture's pixels are not to be read until finish(), which comes of itself as the texture is next sent to
    /// the GPU.
    void startOwed();
    /// Paints what is owed and waits for the redraws started, and has what they changed reach the GPU as the texture
    /// is next drawn.
    void finish();
    /// Clears the picture, as a fresh one of the same size.
    void clear();

    /// The picture, as the colour of each pixel its darkness, white where it is deepest, premultiplied alike. It may be
    /// drawn while a painting is under way: it waits for the painting as it is sent.
    engine::Texture* texture() const { return m_texture; }
    /// The darkness of the pixel at (x, y) counted from the top left, once painted.
    std::uint8_t at(int x, int y);
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    /// Where one row of a disc's box cuts: the columns it reaches, those of them it clears whole, and the two rows of
    /// the disc's picture that it samples between.
    struct DiscRow {
        int first = 0, last = 0;              ///< Columns reached, `last` past the end.
        int clearFirst = 0, clearLast = 0;    ///< Columns cleared whole.
        int above = 0, below = 0, weight = 0; ///< Rows of the disc's picture, and the share of the second, of 255.
    };
    struct PlacedDisc {
        std::optional<engine::Affine> toPicture; ///< As it was placed.
        engine::Affine fromPicture;
        bool upright = false; ///< Neither turned nor mirrored: each row's parts found once for all its columns.
        int left = 0, right = 0, top = 0, bottom = 0; ///< The box of pixels, rows counted from the top.
        std::vector<DiscRow> rows;
        int first = 0; ///< The first column that reaches the disc.
        /// Of an upright disc, where each column from `first` samples its picture, in 1/256 of its pixels.
        std::vector<int> columns;
        /// The first column that samples from each column of its picture or beyond it, from the one before its first.
        std::vector<int> starts;
    };

    /// The box of the pixels that a painting changed, from its top left to past its bottom right; empty if none.
    struct Changed {
        int top = 0, bottom = 0, left = 0, right = 0;
        /// Both boxes at once.
        Changed joined(const Changed& other) const;
    };
    // A redraw: prepared, then its discs placed and its rows painted, each shared among threads that take every
    // `shares`th disc and band of rows from their `share`th on. Painting gives the box of the pixels that it changed.
    void prepare(std::span<const Cover> covers, std::size_t discs);
    void placeShare(std::span<const Disc> discs, int share, int shares);
    Changed paintShare(std::span<const Cover> covers, std::size_t discs, std::span<std::uint8_t> coverage, int share,
                       int shares);
    bool ownsRow(int y, int share, int shares) const;
    void place(const Disc& disc, PlacedDisc& placed) const;
    void cover(std::uint8_t* row, int y, int left, int right, std::span<const Cover> covers) const;
    void cut(std::uint8_t* row, int y, int left, int right, const PlacedDisc& disc) const;
    /// The disc's alpha between its pixels at (s, t), in its pixels from the top left, as the driver filters it.
    int sample(float s, float t) const;
    int alphaAt(int x, int y) const;
    /// The bits of the runs of a row from `left` to `right`.
    std::uint64_t chunksOf(int left, int right) const;
    /// Whether the covers leave these pixels as they are.
    bool steady(const std::uint8_t* from, int count) const;

    /// A redraw owed, or handed to the threads, and not yet painted.
    struct Redraw {
        std::vector<Cover> covers;
        std::vector<Disc> discs;
        bool clearFirst = false;
    };
    /// Beyond so many redraws owed, they are handed to the threads.
    static constexpr std::size_t kMostOwed = 16;
    /// What is left of a pixel's darkness as the covers deepen it: of the covers that reach the whole picture.
    double leftBy(std::span<const Cover> covers) const;
    /// Leaves out the redraws that those after them leave less than half a level of, and those before one that clears.
    void leaveOutHidden(std::deque<Redraw>& redraws) const;
    void startThreads();
    /// Clears the pixels, and gives the box of those that may have changed.
    Changed clearPixels(std::span<std::uint8_t> coverage);

    int m_width;
    int m_height;
    engine::Ref<engine::Texture> m_texture;
    /// The disc's picture: its alpha, and each row's opaque and non-clear columns, first and last.
    std::shared_ptr<const VisionDisc> m_disc;
    int m_discWidth;
    int m_discHeight;
    /// Each row's pixels in runs of 2 to this many, of which each row's bits tell those that a cover would change.
    int m_chunkShift;
    std::vector<std::uint64_t> m_unsettled;
    std::vector<std::vector<std::uint16_t>> m_rowDiscs; ///< Of the redraw under way, the discs that reach each row.
    /// Of each thread that paints, a row as it was before the redraw changed it, and the columns of a row cleared
    /// whole.
    std::array<std::vector<std::uint8_t>, 2> m_rowBefore;
    std::array<std::vector<std::pair<int, int>>, 2> m_clears;
    std::vector<PlacedDisc> m_placed;
    // Of the redraw under way: each cover's darkness for each before it.
    std::vector<std::array<std::uint8_t, 256>> m_deepened;
    std::array<std::uint8_t, 256> m_steady{}; ///< The darknesses that every cover leaves as they are.
    bool m_onlyWhiteSteady = false;
    // The painter's thread, and what it is to paint, or has painted, under the mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Redraw> m_owed;    ///< Of the engine's thread.
    std::deque<Redraw> m_waiting; ///< Handed to the threads, not yet begun.
    Redraw m_current;             ///< The redraw that the threads are painting, or painted last.
    bool m_painting = false;
    bool m_painted = false; ///< Paintings whose changes are yet to be sent.
    bool m_stopping = false;
    Changed m_changed; ///< What the paintings not yet sent changed.
    std::condition_variable m_secondWake;
    std::uint64_t m_shared = 0; ///< Paintings that the second thread has been asked to share.
    /// What the second thread's share changed, read past the second phase.
    Changed m_secondChanged;
    std::barrier<> m_phase{2};
    std::thread m_painter;
    std::thread m_secondPainter;
};
