#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Texture;

/// Copies of small pictures from files, gathered on one large texture, so that draws of different pictures can share
/// it and one draw call. Each picture keeps its own texture for every other use. The texture is cut into pages side by
/// side, each filled and emptied on its own, so that emptying one keeps the places on the others. Left of them lie
/// copies of the pages of glyphs that are drawn most, so that text joins the batches of the pictures around it;
/// whoever patches such a page hands each patch on as well.
///
/// The renderer owns it. A picture earns a place by being drawn more than once in a frame, or, if it is small, once in
/// each of many frames in a row: the pictures of a strip of animation frames, each drawn in a few, would merely take
/// room. It is offered when it is uploaded, and keeps its pixels in memory until it earns its place, or until it has
/// waited too long since it was first drawn; a picture read well ahead of its use, as a fight reads its effects, waits
/// for its first draw. One of up to 128 by 128 pixels earns its place by that draw. One that earns its place without
/// its pixels, later or after it lost its place, is read again from its file on a worker, one at a time, and drawn
/// from its own texture until then; if the file no longer gives its picture, it is never read again and keeps
/// drawing from its own texture. Pages are written before the drawing of a frame, since the software driver would
/// otherwise wait for the page's earlier draws. Each picture takes the free rectangle of a page that it fits most
/// tightly, so that the room that others left is used again. Before a picture takes a place, the places of pictures
/// that are gone are freed; when none has room, those of the pictures that have not been drawn for a while are freed,
/// the longest undrawn first, until there is. Their room goes back to the free rectangles of their pages. Until then a
/// picture that finds no room draws from its own texture. What earns a place and where it lies depend on nothing but
/// the frames drawn, never on the addresses of textures, since a picture may look a level apart in another place.
class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kPages = 2;
    /// How many textures drawn as they change, such as pages of glyphs, may have a copy beside the pages.
    static constexpr int kSharedPages = 2;
    /// Copying a page of 1024 by 1024 takes the software driver some 3 ms, far more than the draw calls that a page
    /// drawn from itself costs: two pages of names drawn about as often, one more in one frame and the other in the
    /// next, had their copies taken from each other in frame after frame of the war's map.
    static constexpr int kDrawsToTakeACopy = 2;
    /// How many rows of a page of ink that took a copy are copied in a frame: a full page of glyphs, which the
    /// activity hub's first frame after the war's map copied back at once, had cost it some 2.5 ms. Until its copy
    /// is whole the page draws from itself, in draw calls of its own.
    static constexpr int kInkRowsPerFrame = 128;
    /// The texture that holds all the pages and the copies, which the driver keeps whole from the start.
    static constexpr int kTextureWidth = kPageSide * (kSharedPages + kPages);
    /// Each picture is surrounded by copies of its edge, so that filtering at its rim reads nothing of a neighbour.
    static constexpr int kBorder = 1;
    /// How many frames a picture must go undrawn before its place may go to another.
    static constexpr int kIdleFrames = 30;
    /// How many draws in one frame earn a picture its place: at least two, and one for each so many of its pixels,
    /// since a large picture takes the room of many small ones.
    static constexpr int kDrawsForAPlace = 2;
    static constexpr long kPixelsForADraw = 128L * 128;
    /// How large a picture may be to earn its place with its first draw: copying it onto a page costs less than a draw
    /// call of its own in the frames that follow, and if it is not drawn again, its room goes to others when it is
    /// needed. One that gave up its pixels is read again then, as a screen's icons are on its return.
    static constexpr long kPixelsAtFirstDraw = kPixelsForADraw;
    /// How many frames of the clock earn a picture of up to kPixelsInARow its place, if it is drawn in every frame
    /// that is drawn: a plate, a tile or an icon stays, while each picture of an animation shows for a few frames.
    static constexpr int kFramesInARow = 30;
    static constexpr long kPixelsInARow = 256L * 256;
    /// How many frames an offered picture waits for that, from the first in which it is drawn.
    static constexpr int kFramesOnOffer = 60;
    /// How many pixels the offered pictures may keep in memory together; beyond that, the largest end their offers, as
    /// each is offered. Few are drawn often enough to need them, since a picture can be read again. Held to it only
    /// from one frame to the next, an opening that read five cards of 1.3 MB kept them all beside their textures.
    static constexpr long kPixelsOnOffer = 512L * 1024;
    /// How many pictures that earned their places by being drawn the worker reads again at a time, so that the
    /// pictures that a fight reads ahead wait behind few of them. Those that a screen asks for as it shows are read at
    /// once.
    static constexpr std::size_t kReadAtOnce = 1;
    /// How many textures of late patches there are, and the size of each, which the driver holds whole, four bytes a
    /// pixel. Once one has been drawn from in a frame, the next takes the patches that come, as the popups' characters
    /// come after the screen's are drawn. The most characters that a frame of the journey enters amid its drawing, 23,
    /// fit on one; those that find no room go straight onto the copy.
    static constexpr std::size_t kLateTextures = 2;
    static constexpr int kLatePatchesWidth = 256;
    static constexpr int kLatePatchesHeight = 128;

    /// Where a picture's pixels lie: `source` is in pixels of `texture`, from its top left corner.
    struct Place {
        Texture* texture;
        Rect source;
    };

    /// A texture whose pixels are still in memory: it may be given a place at the beginning of a later frame, and
    /// then drops its pixels, as it does when the offer ends.
    void offer(Texture& texture);
    /// The texture's place in the current GL context, or null. It counts as drawn so many times.
    const Place* use(Texture& texture, int draws = 1);
    /// Where a white pixel lies, with a border as white, in the current GL context; or null.
    const Place* white() const;
    /// Makes the texture in a new GL context, whose driver takes milliseconds to lay out so large a one: better as GL
    /// starts than before some frame.
    void contextCreated();
    /// Before anything is drawn in a frame: gives places to the offered textures that earned them, and has those that
    /// earned one without their pixels read again.
    void nextFrame();

    /// For a screen about to show these pictures in every frame: those that have places keep them, as though drawn
    /// now, and the others are given places as though they had earned them, if there is room: those on offer at once,
    /// and those that have lost their pixels as a worker has read them again from their files.
    void prepare(std::span<Texture* const> pictures);
    /// Whether the texture has a place here, an offer of one, or a reading again for one under way or in turn. Where
    /// the pictures after it go depends on when such a texture goes: its room, its pixels held on offer, its turn.
    bool holds(const Texture& texture) const;

    /// Lets a texture of at most a page be drawn from a copy of it on the left of the atlas's texture, copied from its
    /// pixels in memory or, if it keeps none, from GL. Of those offered so, the kSharedPages drawn most in a frame have
    /// copies in the next one; one that has a copy keeps it until another is drawn more than kDrawsToTakeACopy times
    /// as often. Of those drawn as often, the one patched last keeps its copy: it is the page of glyphs that the next
    /// screen's new characters go onto. A texture of ink that takes a copy from another draws from itself until the
    /// copy is whole, which takes a frame for each kInkRowsPerFrame of its rows that hold ink, and then has the
    /// driver let go of its own storage.
    void share(Texture& texture);
    /// Copies a patch that a texture offered for sharing took at (x, y) onto its copy, if it has one. Once a draw of
    /// the frame was sent from the atlas's texture, the software driver would first draw all that it was sent of the
    /// frame before writing onto it, so that those draws see it as it was: such a patch goes onto a small texture of
    /// late patches if there is room, its quads are drawn from there (latePlace()), and it goes onto the copy as the
    /// next frame begins.
    void patchShared(const Texture& texture, const Image& patch, int x, int y);
    /// Has the driver let go of its own storage for each texture of ink offered for sharing that has a copy, which its
    /// draws do not read while it keeps the copy (unless drawn with a program of their own, as a greyed button's
    /// label), or that no draw has read since the last call: for the pages of glyphs, a megabyte each, of which a page
    /// that holds only a few rare characters, drawn from itself, would keep its storage through every screen that
    /// shows none of them. One drawn from itself again is sent again whole.
    void letDriverGoOfIdleInk();
    /// Whether patches of the texture wait for its copy, so that a draw from it may need latePlace().
    bool hasLatePatches(const Texture& texture) const
    {
        return !m_late.empty() &&
               std::ranges::any_of(m_late, [&](const LatePatch& late) { return late.of == &texture; });
    }
    /// For a quad that draws `source` of a texture with late patches, in its pixels: where the texture would lie for
    /// the quad to show the late patch that holds `source`; nothing where it holds none, and the copy shows it. One
    /// that holds part of a late patch has all of them written onto the copies at once.
    std::optional<Place> latePlace(const Texture& texture, const Rect& source);
    /// Writes the late patches onto the copies of their textures, where these still have copies: for a draw from such
    /// a texture that latePlace() cannot serve.
    void writeLatePatches();
    /// For the renderer, as it sends a draw from the texture.
    void sending(const Texture& texture);
    /// The texture onto which late patches go, which never takes a place itself.
    bool isOfLatePatches(const Texture& texture) const
    {
        return std::ranges::any_of(m_lateTextures,
                                   [&](const LateTexture& late) { return &texture == late.texture.get(); });
    }

    /// Copies the picture of the texture onto a page if it is small enough, there is room and there is a GL context.
    /// Returns whether the texture now has a place.
    bool add(Texture& texture, const Image& picture);

    /// Whether a picture of this size is ever given a place.
    static bool fits(int width, int height);
    /// How many draws in one frame earn the texture its place: one for a small picture, more for a larger one. A
    /// picture drawn in the frames before may earn it with fewer.
    static int drawsForAPlace(const Texture& texture);

private:
    /// A rectangle of a page in whole pixels, from its top left corner.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        int right() const { return x + width; }
        int bottom() const { return y + height; }
        bool contains(const Box& other) const;
        bool overlaps(const Box& other) const;
        auto operator<=>(const Box&) const = default;
    };
    struct Page {
        int left = 0;    ///< Where it lies on the texture.
        int context = 0; ///< That of the pixels written so far.
        /// Rectangles that hold no picture, none within another; they may overlap each other.
        std::vector<Box> free;
    };
    struct Entry {
        Weak<Texture> texture; ///< The key may be the address of a texture that is gone.
        std::size_t page;
        int context;
        Place place;
        Box box; ///< With its border.
        long lastDrawn = 0;
        long order = 0; ///< Of places given: a page is laid out again in this order, whatever the addresses.
    };

    /// Its entry in the current GL context, or null.
    Entry* entryOf(const Texture& texture);
    /// Whether so many draws of a texture without a place in this frame earn it one.
    bool earns(const Texture& texture, int draws) const;
    /// Whether a draw of the texture in this frame earns it its place, being small and drawn in the frames before.
    bool earnsInARow(const Texture& texture) const;
    /// Notes since when the textures drawn without a place in the frame before were drawn in every frame.
    void countFramesInARow();
    void keepOffersWithinBudget();
    /// Has the worker read the texture's pixels again for a place: `atOnce` for a screen that asks for its pictures,
    /// else in turn.
    void readAgain(Texture& texture, bool atOnce = false);
    void readNext();
    void startReading(Texture& texture);
    /// Gives a picture that the worker read again its place, or leaves it for the next frame if this one has written
    /// enough ahead already (Renderer::mayWriteAhead()): the few that a screen asks for, read together, would otherwise
    /// cost their frame up to 2 ms.
    void placeRead(Texture& texture, int context, std::shared_ptr<const Image> picture);
    /// Keeps a texture whose file no longer gives its picture, `picture` if it gave another, from being read again:
    /// it draws from its own texture.
    void giveUp(Texture& texture, const Image* picture);
    /// Whether a picture of this size with its border would find a place now, after freeing those that may be freed.
    bool hasRoom(int width, int height);
    /// The page and the box where a picture of this size with its border would go; it does not free any place.
    std::optional<std::pair<std::size_t, Box>> findRoom(int width, int height);
    static std::optional<Box> bestFit(const Page& page, int width, int height);
    static void take(Page& page, const Box& box);
    /// The page and the box where a picture of this size with its border would go. Where there is no room, it frees
    /// the places of pictures that are gone, and then those of the pictures that were not drawn for kIdleFrames, the
    /// longest undrawn first, until there is.
    std::optional<std::pair<std::size_t, Box>> makeRoom(int width, int height);
    /// Frees the places of pictures that are gone. Returns whether any was freed.
    bool freeGonePlaces();
    /// Gives the room of places already taken out of the entries back to the free rectangles of their pages.
    void handBack(std::span<const Entry> freed);
    /// The boxes of the places on a page, the white pixel's among them.
    std::vector<Box> placesOn(std::size_t page) const;
    /// The largest box around a free one that overlaps none of the places, grown across and then down, or down and
    /// then across.
    static Box grown(Box box, std::span<const Box> places, bool acrossFirst);
    /// Adds free room to a page, unless a free rectangle holds it already, and drops those that it holds.
    static void addFreeRoom(Page& page, const Box& room);
    void makePages();
    /// Frees the whole page but for the white pixel of the first.
    void startLayout(std::size_t page);
    void empty(std::size_t page);

    struct Offer {
        Weak<Texture> texture;
        bool drawn = false;
        int frames = 0; ///< Since it was first drawn.
        long order = 0; ///< Of offers made.
    };

    /// A texture offered for sharing that has a copy on the atlas's texture.
    struct Shared {
        Weak<Texture> texture;
        /// The address of the texture as copy() last saw it, which use() compares first, as it is asked for every draw.
        const Texture* key = nullptr;
        int context = 0; ///< That of the copy.
        Place place{};
        int draws = 0; ///< In this frame.
        /// The rows of the copy, from the top, that are the texture's; those below may hold an earlier texture's.
        int rowsCopied = 0;
        /// The rows that the copy must hold before a draw reads it. Until rowsCopied reaches them the copy is being
        /// made, a few rows in each frame, and the texture draws from itself.
        int rowsWanted = 0;

        bool isBeingMade() const { return rowsCopied < rowsWanted; }
    };

    /// A patch of a texture with a copy that came after a draw of the frame was sent from the atlas's texture.
    struct LatePatch {
        const Texture* of = nullptr; ///< Compared only; `texture` tells whether it is still the one.
        Weak<Texture> texture;
        int x = 0; ///< Where it lies on the texture.
        int y = 0;
        Image pixels;
        std::size_t on = 0; ///< Which texture of late patches holds it.
        Box box;            ///< There, with a clear frame of kBorder pixels.
    };
    /// A texture of late patches, filled in shelves from the top left corner and emptied as a frame begins.
    struct LateTexture {
        Ref<Texture> texture;
        int penX = 0;
        int shelfTop = 0;
        int shelfHeight = 0;
        bool drawnFrom = false; ///< In this frame.

        /// Takes the room for a patch of this size with its frame, if there is any.
        std::optional<Box> room(int width, int height);
    };
    void emptyLateTextures();

    /// Puts the patch onto a texture of late patches that has room and has not been drawn from in this frame, which
    /// would part the driver's drawing as much as writing onto the copy; whether there was one.
    bool addLatePatch(const Texture& texture, const Image& patch, int x, int y);
    /// Counts a write onto the atlas's texture that comes after a draw of the frame was sent from it.
    void noteWrite();

    /// Copies the textures that have copies whole, if there is a GL context.
    void copyShared();
    /// Copies the texture onto the place of its copy; of a texture of ink only its rows that hold ink, at once at most
    /// `inkRowsNow` of them, the others left to copyOn().
    void copy(Shared& shared, int inkRowsNow = kPageSide);
    /// Copies the rows of the texture of ink down to `bottom` that the copy lacks; once the copy is whole, the driver
    /// lets go of the texture's own storage.
    void copyInkRows(Shared& shared, int bottom);
    /// Copies the next rows of the copies being made, at most kInkRowsPerFrame of them in all.
    void copyOn();
    /// Whether the texture's copy is current and whole, so that draws read it.
    bool isDrawnFromCopy(const Shared& shared) const;
    /// Writes a patch that the texture of `shared` took at (x, y) onto its copy, with the rows down to it, clear.
    void writeOntoCopy(Shared& shared, const Image& patch, int x, int y);
    /// Gives the copies to the textures offered for sharing that were drawn most in the last frame.
    void chooseShared();

    /// On the first page, for draws with no texture, which can then join the batches of the others.
    static constexpr Box kWhite{0, 0, 1 + 2 * kBorder, 1 + 2 * kBorder};

    Ref<Texture> m_texture;
    std::vector<Page> m_pages;
    Place m_white{};
    /// A texture offered for sharing.
    struct Candidate {
        Weak<Texture> texture;
        bool drawnFromItself = false; ///< Since the last letDriverGoOfIdleInk().
        long patched = 0;             ///< Of the patches counted in m_patches, its last.
    };
    std::vector<Candidate> m_candidates;
    long m_patches = 0; ///< Of the textures offered for sharing.
    std::array<Shared, kSharedPages> m_shared;
    /// Made as GL starts, since the driver takes long to make a texture's storage amid a frame.
    std::array<LateTexture, kLateTextures> m_lateTextures;
    std::size_t m_lateInUse = 0; ///< The first that may take a patch in this frame.
    std::vector<LatePatch> m_late;
    /// Whether a draw of this frame was sent from the atlas's texture.
    bool m_drawnFrom = false;
    std::unordered_map<const Texture*, Entry> m_entries;
    std::unordered_map<const Texture*, Offer> m_offers;
    /// A value kept under the address of a texture, which one made after the texture is gone may take: it belongs to
    /// the texture at the address only while `texture` is that one, so that no picture counts the draws of another.
    template <class Value>
    struct OfTexture {
        Weak<Texture> texture;
        Value value{};
    };
    template <class Value>
    using ByTexture = std::unordered_map<const Texture*, OfTexture<Value>>;
    /// The value of the texture, or null if there is none or it belonged to one that is gone.
    template <class Value>
    static const Value* find(const ByTexture<Value>& values, const Texture* texture);

    /// The draws in this frame of textures without a place, offered or not: one is often offered as it is first drawn.
    ByTexture<int> m_drawsWithoutPlace;
    /// Of the textures without a place that were drawn in the last frame that was drawn, the frame of the clock since
    /// which they were drawn in every one that was drawn.
    ByTexture<std::uint64_t> m_drawnSince;
    std::uint64_t m_frameOfTheClock = 0; ///< In which the frame being drawn began.
    /// Those being read again or waiting for a frame to place them, and those waiting their turn.
    std::vector<Weak<Texture>> m_reading;
    std::deque<Weak<Texture>> m_toRead;
    /// Those whose files were missing, damaged or held another picture when read again.
    std::vector<Weak<Texture>> m_unreadable;
    long m_frame = 0;
    long m_offersMade = 0;
    long m_placesGiven = 0;
};

} // namespace engine
