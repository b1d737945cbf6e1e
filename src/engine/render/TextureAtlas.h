#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture;

/// Copies of small pictures from files, gathered on one large texture, so that draws of different pictures can share
/// it and one draw call. Each picture keeps its own texture for every other use. The texture is cut into pages side by
/// side, each filled and emptied on its own, so that emptying one keeps the places on the others.
///
/// The renderer owns it. A picture earns a place by being drawn more than once in a frame: pictures drawn once, such as
/// a strip of animation frames, would merely take room. It is offered when it is uploaded, and keeps its pixels in
/// memory until it earns its place, or until it has waited too long since it was first drawn; a picture read well
/// ahead of its use, as a fight reads its effects, waits for its first draw. One that earns its place later, or
/// after its page was emptied, is read again from its file on a worker, and drawn from its own texture until then.
/// Pages are written before the drawing of a frame, since the software driver would otherwise wait for the page's
/// earlier draws. A full page is emptied once nothing on it has been drawn for a while; until then a picture that
/// finds no room draws from its own texture.
class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kPages = 2;
    /// The texture that holds all the pages, which the driver keeps whole from the start.
    static constexpr int kTextureWidth = kPageSide * kPages;
    /// Each picture is surrounded by copies of its edge, so that filtering at its rim reads nothing of a neighbour.
    static constexpr int kBorder = 1;
    /// How many frames a page must go undrawn before it may be emptied.
    static constexpr int kIdleFrames = 30;
    /// How many draws in one frame earn a picture its place: at least two, and one for each so many of its pixels,
    /// since a large picture takes the room of many small ones.
    static constexpr int kDrawsForAPlace = 2;
    static constexpr long kPixelsForADraw = 128L * 128;
    /// How many frames an offered picture waits for that, from the first in which it is drawn.
    static constexpr int kFramesOnOffer = 60;
    /// How many pixels the offered pictures may keep in memory together from one frame to the next; beyond that, the
    /// largest end their offers. Few are drawn often enough to need them, since a picture can be read again.
    static constexpr long kPixelsOnOffer = 512L * 1024;

    /// Where a picture's pixels lie: `source` is in pixels of `texture`, from its top left corner.
    struct Place {
        Texture* texture;
        Rect source;
    };

    /// A texture whose pixels are still in memory: it may be given a place at the beginning of a later frame, and
    /// then drops its pixels, as it does when the offer ends.
    void offer(Texture& texture);
    /// The texture's place in the current GL context, or null. It counts as drawn.
    const Place* use(Texture& texture);
    /// Makes the texture in a new GL context, whose driver takes milliseconds to lay out so large a one: better as GL
    /// starts than before some frame.
    void contextCreated();
    /// Before anything is drawn in a frame: gives places to the offered textures that earned them, and has those that
    /// earned one without their pixels read again.
    void nextFrame();

    /// Copies the picture of the texture onto a page if it is small enough, there is room and there is a GL context.
    /// Returns whether the texture now has a place.
    bool add(Texture& texture, const Image& picture);

    /// Whether a picture of this size is ever given a place.
    static bool fits(int width, int height);
    static int drawsForAPlace(const Texture& texture);

private:
    struct Page {
        int left = 0;    ///< Where it lies on the texture.
        int context = 0; ///< That of the pixels written so far.
        int shelfTop = 0;
        int shelfHeight = 0;
        int shelfEnd = 0; ///< Where the next picture on the current shelf begins.
        long lastDrawn = 0;
    };
    struct Entry {
        Weak<Texture> texture; ///< The key may be the address of a texture that is gone.
        std::size_t page;
        int context;
        Place place;
    };

    /// Its entry in the current GL context, or null.
    Entry* entryOf(const Texture& texture);
    void keepOffersWithinBudget();
    void readAgain(Texture& texture);
    bool hasRoom(int width, int height) const;
    static bool hasRoom(const Page& page, int width, int height);
    static bool fitsOnShelf(const Page& page, int width, int height);
    std::optional<Vec2> reserve(std::size_t page, int width, int height);
    bool isIdle(std::size_t page) const;
    void empty(std::size_t page);

    struct Offer {
        Weak<Texture> texture;
        bool drawn = false;
        int frames = 0; ///< Since it was first drawn.
        long order = 0; ///< Of offers made.
    };

    Ref<Texture> m_texture;
    std::vector<Page> m_pages;
    std::unordered_map<const Texture*, Entry> m_entries;
    std::unordered_map<const Texture*, Offer> m_offers;
    /// The draws in this frame of textures without a place, offered or not: one is often offered as it is first drawn.
    std::unordered_map<const Texture*, int> m_drawsWithoutPlace;
    /// Those that earned a place in this frame without being on offer.
    std::vector<Weak<Texture>> m_earnedWithoutPixels;
    /// Those being read again.
    std::unordered_map<const Texture*, Weak<Texture>> m_reading;
    long m_frame = 0;
    long m_offersMade = 0;
};

} // namespace engine
