#include "engine/render/TextureAtlas.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ranges>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// A picture framed in more bytes than this goes onto its page in parts: the heap maps a block that large afresh, as
/// the game has it do, and a framed copy would first fill those fresh pages, which had cost more than the write. A
/// smaller copy costs less than the four writes more.
constexpr std::size_t kMostBytesFramedAtOnce = 128 * 1024;

/// The picture inside a frame of `border` pixels, each a copy of the nearest pixel of the picture's edge. Each pixel
/// is written once: filling the frame first and then pasting the picture into it had cost twice as much.
Image withBorder(const Image& picture, int border)
{
    const int width = picture.width();
    const int height = picture.height();
    std::vector<Color> framed;
    framed.reserve(static_cast<std::size_t>(width + 2 * border) * (height + 2 * border));
    for (int y = -border; y < height + border; ++y) {
        const int row = std::clamp(y, 0, height - 1);
        const auto pixels = picture.pixels().subspan(static_cast<std::size_t>(row) * width, width);
        framed.insert(framed.end(), border, pixels.front());
        framed.insert(framed.end(), pixels.begin(), pixels.end());
        framed.insert(framed.end(), border, pixels.back());
    }
    return Image(width + 2 * border, height + 2 * border, std::move(framed));
}

/// The strip of `border` rows above or below the picture: copies of its `row`, and its corners.
Image rowsBeside(const Image& picture, int row, int border)
{
    const int width = picture.width();
    const auto pixels = picture.pixels().subspan(static_cast<std::size_t>(row) * width, width);
    std::vector<Color> strip;
    strip.reserve(static_cast<std::size_t>(width + 2 * border) * border);
    for (int copy = 0; copy < border; ++copy) {
        strip.insert(strip.end(), border, pixels.front());
        strip.insert(strip.end(), pixels.begin(), pixels.end());
        strip.insert(strip.end(), border, pixels.back());
    }
    return Image(width + 2 * border, border, std::move(strip));
}

/// The strip of `border` columns to the left or right of the picture: copies of its `column`.
Image columnsBeside(const Image& picture, int column, int border)
{
    std::vector<Color> strip;
    strip.reserve(static_cast<std::size_t>(border) * picture.height());
    for (int row = 0; row < picture.height(); ++row)
        strip.insert(strip.end(), border, picture.at(column, row));
    return Image(border, picture.height(), std::move(strip));
}

/// Writes the picture at (x, y) inside a frame of `border` pixels, each a copy of the nearest pixel of the picture's
/// edge, as one upload.
void writeFramed(Texture& texture, const Image& picture, int x, int y, int border)
{
    const int width = picture.width();
    const int height = picture.height();
    if (static_cast<std::size_t>(width + 2 * border) * (height + 2 * border) * sizeof(Color) <= kMostBytesFramedAtOnce)
        return texture.write(withBorder(picture, border), x, y);
    texture.write({{picture, x + border, y + border},
                   {rowsBeside(picture, 0, border), x, y},
                   {rowsBeside(picture, height - 1, border), x, y + border + height},
                   {columnsBeside(picture, 0, border), x, y + border},
                   {columnsBeside(picture, width - 1, border), x + border + width, y + border}});
}

/// How many rows of a texture of ink are copied onto the atlas's texture at a time.
constexpr int kInkRowsAtATime = 64;

/// The rows of a texture of ink from the top down to the last that holds any, and one more, clear, for the filter of
/// a glyph at its bottom edge; those below are clear. A page of glyphs fills from the top, shelf by shelf.
int inkedRows(const Texture& texture)
{
    const std::span<const std::uint8_t> coverage = texture.coverage();
    const auto width = static_cast<std::size_t>(texture.width());
    const std::size_t size = width * static_cast<std::size_t>(texture.height());
    if (size == 0 || coverage.size() < size)
        return 0;
    // One past the last byte of ink: a byte at a time up to a whole word, then a word at a time, since a page is a
    // megabyte that is mostly clear below its shelves.
    std::size_t last = size;
    while (last > 0 && last % sizeof(std::uint64_t) != 0 && coverage[last - 1] == 0)
        --last;
    if (last % sizeof(std::uint64_t) == 0) {
        for (std::uint64_t word = 0; last > 0; last -= sizeof word) {
            std::memcpy(&word, coverage.data() + last - sizeof word, sizeof word);
            if (word != 0)
                break;
        }
        while (last > 0 && coverage[last - 1] == 0)
            --last;
    }
    if (last == 0)
        return 0;
    const auto lastRow = static_cast<int>((last - 1) / width);
    return std::min(lastRow + 2, texture.height());
}

} // namespace

bool TextureAtlas::fits(int width, int height)
{
    constexpr int kLargest = kPageSide - 2 * kBorder;
    constexpr long kMostPixels = static_cast<long>(kPageSide) * kPageSide / 3;
    return width > 0 && height > 0 && width <= kLargest && height <= kLargest &&
           static_cast<long>(width) * height <= kMostPixels;
}

int TextureAtlas::drawsForAPlace(const Texture& texture)
{
    const long pixels = static_cast<long>(texture.width()) * texture.height();
    if (pixels <= kPixelsAtFirstDraw)
        return 1;
    return static_cast<int>(std::max<long>(kDrawsForAPlace, (pixels + kPixelsForADraw - 1) / kPixelsForADraw));
}

template <class Value>
const Value* TextureAtlas::find(const ByTexture<Value>& values, const Texture* texture)
{
    const auto found = values.find(texture);
    return found != values.end() && found->second.texture == texture ? &found->second.value : nullptr;
}

bool TextureAtlas::add(Texture& texture, const Image& picture)
{
    const int context = Renderer::context();
    if (!context || picture.empty() || !fits(picture.width(), picture.height()))
        return false;
    // The pictures that are gone give their room back before any other takes a place, so that the same pictures take
    // the same places whatever the addresses of their textures: an entry under this one's address was of one that is
    // gone, or of this one in a lost context.
    freeGonePlaces();
    const int width = picture.width() + 2 * kBorder;
    const int height = picture.height() + 2 * kBorder;
    const auto room = makeRoom(width, height);
    if (!room)
        return false;

    const auto [index, box] = *room;
    Page& page = m_pages[index];
    take(page, box);
    const int left = page.left + box.x;
    noteWrite();
    writeFramed(*m_texture, picture, left, box.y, kBorder);
    const Rect source(left + kBorder, box.y + kBorder, picture.width(), picture.height());
    m_entries.insert_or_assign(&texture, Entry{.texture = &texture,
                                               .page = index,
                                               .context = context,
                                               .place = {m_texture.get(), source},
                                               .box = box,
                                               .lastDrawn = m_frame,
                                               .order = m_placesGiven++});
    return true;
}

void TextureAtlas::contextCreated()
{
    if (!m_texture)
        m_texture = make<Texture>(kTextureWidth, kPageSide);
    m_texture->upload();
    for (LateTexture& late : m_lateTextures) {
        if (!late.texture)
            late.texture = make<Texture>(kLatePatchesWidth, kLatePatchesHeight);
        late.texture->upload();
    }
    // The copies are made again whole.
    m_late.clear();
    emptyLateTextures();
    copyShared();
    makePages();
    empty(0);
}

void TextureAtlas::share(Texture& texture)
{
    if (texture.width() > kPageSide || texture.height() > kPageSide ||
        std::ranges::any_of(m_candidates, [&](const Candidate& candidate) { return candidate.texture == &texture; }))
        return;
    m_candidates.push_back({&texture});
    const auto vacant = std::ranges::find_if(m_shared, [](const Shared& shared) { return !shared.texture; });
    if (vacant != m_shared.end()) {
        vacant->texture = &texture;
        copy(*vacant);
    }
}

void TextureAtlas::chooseShared()
{
    std::erase_if(m_candidates, [](const Candidate& candidate) { return !candidate.texture; });
    const auto drawsOf = [&](const Texture* texture) {
        for (const Shared& shared : m_shared) {
            if (shared.texture == texture)
                return shared.draws;
        }
        const int* draws = find(m_drawsWithoutPlace, texture);
        return draws ? *draws : 0;
    };
    // The most drawn take the copies of those drawn much less; of equals, the one with a copy keeps it, then the one
    // patched last, then the older. A screen's new characters go onto the page patched last: had it lost its copy to
    // an older page that nothing drew either, that page would go whole to the driver as the screen opens, and be copied
    // whole, some 2.5 ms, in its next frame drawn.
    const auto hasCopy = [&](const Texture* texture) {
        return std::ranges::any_of(m_shared, [&](const Shared& shared) { return shared.texture == texture; });
    };
    const auto weight = [&](const Candidate& candidate) {
        const bool copied = hasCopy(candidate.texture);
        return std::tuple(static_cast<long>(drawsOf(candidate.texture)) * (copied ? kDrawsToTakeACopy : 1), copied,
                          candidate.patched);
    };
    std::vector<Candidate> byWeight = m_candidates;
    std::ranges::stable_sort(byWeight, std::greater(), weight);
    std::vector<Texture*> ranked;
    for (const Candidate& candidate : byWeight)
        ranked.push_back(candidate.texture);
    ranked.resize(std::min(ranked.size(), m_shared.size()));
    for (Texture* chosen : ranked) {
        if (hasCopy(chosen))
            continue;
        const auto given = std::ranges::find_if(
            m_shared, [&](const Shared& shared) { return !std::ranges::count(ranked, shared.texture.get()); });
        given->texture = chosen;
        copy(*given, 0);
    }
    for (Shared& shared : m_shared)
        shared.draws = 0;
}

void TextureAtlas::copyShared()
{
    for (Shared& shared : m_shared)
        copy(shared);
}

void TextureAtlas::copy(Shared& shared, int inkRowsNow)
{
    Texture* const texture = shared.texture;
    shared.key = texture;
    shared.context = texture && m_texture ? Renderer::context() : 0;
    if (!shared.context)
        return;
    const int left = static_cast<int>(&shared - m_shared.data()) * kPageSide;
    shared.place = {m_texture.get(), Rect(left, 0, texture->width(), texture->height())};
    if (texture->isInk()) {
        // Only the rows that hold ink: the open page of glyphs, which a screen's new characters take as it opens, is
        // copied as it is drawn, and its first shelves cost the software driver a fraction of a whole page's 3 ms.
        shared.rowsCopied = 0;
        shared.rowsWanted = inkedRows(*texture);
        copyInkRows(shared, std::min(inkRowsNow, shared.rowsWanted));
        return;
    }
    shared.rowsCopied = shared.rowsWanted = texture->height();
    if (texture->pixels().empty())
        Renderer::instance().copyTexture(*texture, *m_texture, left, 0);
    else
        m_texture->write(texture->pixels(), left, 0);
}

void TextureAtlas::copyInkRows(Shared& shared, int bottom)
{
    // From its coverage, a few rows at a time; GL ES cannot paint from a texture of one byte a pixel.
    const Texture& texture = *shared.texture;
    const int left = static_cast<int>(shared.place.source.minX());
    for (int top = shared.rowsCopied; top < bottom; top += kInkRowsAtATime)
        m_texture->write(texture.inkRows(top, std::min(kInkRowsAtATime, bottom - top)), left, top);
    shared.rowsCopied = std::max(shared.rowsCopied, bottom);
    // Its draws read the copy from now on: a page of glyphs that took the copy of another within a screen would
    // otherwise keep its megabyte in the driver until the next change of scene, beside that of the page that lost the
    // copy and draws from itself.
    if (isDrawnFromCopy(shared))
        shared.texture->letGoOfInkInDriver();
}

void TextureAtlas::copyOn()
{
    int rows = kInkRowsPerFrame;
    for (Shared& shared : m_shared) {
        if (rows == 0 || !shared.isBeingMade() || !shared.texture || shared.context != Renderer::context())
            continue;
        const int bottom = std::min(shared.rowsWanted, shared.rowsCopied + rows);
        rows -= bottom - shared.rowsCopied;
        copyInkRows(shared, bottom);
    }
}

bool TextureAtlas::isDrawnFromCopy(const Shared& shared) const
{
    return shared.context && shared.context == Renderer::context() && !shared.isBeingMade();
}

void TextureAtlas::letDriverGoOfIdleInk()
{
    const auto hasCopy = [&](const Texture* texture) {
        return std::ranges::any_of(
            m_shared, [&](const Shared& shared) { return shared.texture == texture && isDrawnFromCopy(shared); });
    };
    for (Candidate& candidate : m_candidates) {
        Texture* const texture = candidate.texture;
        if (texture && texture->isInk() && (!std::exchange(candidate.drawnFromItself, false) || hasCopy(texture)))
            texture->letGoOfInkInDriver();
    }
}

void TextureAtlas::writeOntoCopy(Shared& shared, const Image& patch, int x, int y)
{
    const int left = static_cast<int>(shared.place.source.minX());
    const int bottom = std::min(y + patch.height() + kBorder, static_cast<int>(shared.place.source.size.height));
    if (shared.isBeingMade()) {
        // The rows that it changed come from the texture as the copy goes on.
        shared.rowsWanted = std::max(shared.rowsWanted, bottom);
        shared.rowsCopied = std::min(shared.rowsCopied, y);
        return;
    }
    if (bottom > shared.rowsCopied) {
        // Clear as they are on the texture, where the filter at the patch's rim reads them.
        const Image clear(static_cast<int>(shared.place.source.size.width), bottom - shared.rowsCopied, colors::Clear);
        m_texture->write(clear, left, shared.rowsCopied);
        shared.rowsCopied = bottom;
    }
    m_texture->write(patch, left + x, y);
}

void TextureAtlas::patchShared(const Texture& texture, const Image& patch, int x, int y)
{
    const auto patched =
        std::ranges::find_if(m_candidates, [&](const Candidate& candidate) { return candidate.texture == &texture; });
    if (patched != m_candidates.end())
        patched->patched = ++m_patches;
    for (Shared& shared : m_shared) {
        if (shared.texture != &texture || !shared.context || shared.context != Renderer::context())
            continue;
        if (!shared.isBeingMade()) {
            if (m_drawnFrom && addLatePatch(texture, patch, x, y))
                return;
            noteWrite();
        }
        writeOntoCopy(shared, patch, x, y);
        return;
    }
}

bool TextureAtlas::addLatePatch(const Texture& texture, const Image& patch, int x, int y)
{
    const int width = patch.width() + 2 * kBorder;
    const int height = patch.height() + 2 * kBorder;
    // Once one has been drawn from in the frame, or has no room, the next takes the patches that come.
    for (; m_lateInUse < m_lateTextures.size(); ++m_lateInUse) {
        LateTexture& late = m_lateTextures[m_lateInUse];
        if (!late.texture || late.drawnFrom)
            continue;
        const std::optional<Box> box = late.room(width, height);
        if (!box)
            continue;
        // The frame is clear, as the gaps between glyphs on their page are, whatever an earlier frame left there.
        Image framed(width, height, colors::Clear);
        framed.paste(patch, kBorder, kBorder);
        late.texture->write(framed, box->x, box->y);
        m_late.push_back({.of = &texture,
                          .texture = const_cast<Texture*>(&texture),
                          .x = x,
                          .y = y,
                          .pixels = patch,
                          .on = m_lateInUse,
                          .box = *box});
        return true;
    }
    return false;
}

std::optional<TextureAtlas::Box> TextureAtlas::LateTexture::room(int width, int height)
{
    int left = penX;
    int top = shelfTop;
    int shelf = shelfHeight;
    if (left + width > kLatePatchesWidth) {
        top += shelf;
        left = shelf = 0;
    }
    if (width > kLatePatchesWidth || top + height > kLatePatchesHeight)
        return std::nullopt;
    penX = left + width;
    shelfTop = top;
    shelfHeight = std::max(shelf, height);
    return Box{left, top, width, height};
}

void TextureAtlas::emptyLateTextures()
{
    for (LateTexture& late : m_lateTextures) {
        late.penX = late.shelfTop = late.shelfHeight = 0;
        late.drawnFrom = false;
    }
    m_lateInUse = 0;
}

std::optional<TextureAtlas::Place> TextureAtlas::latePlace(const Texture& texture, const Rect& source)
{
    for (const LatePatch& late : m_late) {
        if (late.of != &texture || late.texture != &texture)
            continue;
        const Rect patch(late.x, late.y, late.pixels.width(), late.pixels.height());
        const bool apart = source.maxX() <= patch.minX() || patch.maxX() <= source.minX() ||
                           source.maxY() <= patch.minY() || patch.maxY() <= source.minY();
        if (apart)
            continue;
        const bool within = patch.minX() <= source.minX() && source.maxX() <= patch.maxX() &&
                            patch.minY() <= source.minY() && source.maxY() <= patch.maxY();
        if (!within) {
            writeLatePatches();
            return std::nullopt;
        }
        const float left = static_cast<float>(late.box.x + kBorder - late.x);
        const float top = static_cast<float>(late.box.y + kBorder - late.y);
        return Place{m_lateTextures[late.on].texture.get(),
                     Rect(left, top, texture.size().width, texture.size().height)};
    }
    return std::nullopt;
}

void TextureAtlas::writeLatePatches()
{
    for (const LatePatch& late : m_late) {
        for (Shared& shared : m_shared) {
            if (late.texture && shared.texture == late.texture.get() && shared.context &&
                shared.context == Renderer::context()) {
                noteWrite();
                writeOntoCopy(shared, late.pixels, late.x, late.y);
            }
        }
    }
    // Their room stays taken until the next frame, since draws of this one that are still to be sent show them.
    m_late.clear();
}

void TextureAtlas::noteWrite()
{
    if (m_drawnFrom)
        ++Renderer::instance().statistics().atlasWritesAfterDraws;
}

void TextureAtlas::sending(const Texture& texture)
{
    if (&texture == m_texture.get()) {
        m_drawnFrom = true;
        return;
    }
    for (LateTexture& late : m_lateTextures) {
        if (&texture == late.texture.get())
            late.drawnFrom = true;
    }
    for (Candidate& candidate : m_candidates) {
        if (candidate.texture.get() == &texture)
            candidate.drawnFromItself = true;
    }
}

void TextureAtlas::offer(Texture& texture)
{
    if (fits(texture.width(), texture.height())) {
        m_offers.insert_or_assign(&texture, Offer{.texture = &texture, .order = m_offersMade++});
        keepOffersWithinBudget();
    } else {
        texture.dropPixels();
    }
}

void TextureAtlas::nextFrame()
{
    // Before anything of the frame is drawn, so that the driver need not draw first.
    m_drawnFrom = false;
    writeLatePatches();
    emptyLateTextures();
    // Those that earn their places together take them in the order of their offers, so that the same frames lay out
    // the pages the same way whatever the addresses of the textures.
    std::vector<std::pair<long, Texture*>> earnedNow;
    for (auto offered = m_offers.begin(); offered != m_offers.end();) {
        Offer& offer = offered->second;
        Texture* const texture = offer.texture;
        const int* drawn = find(m_drawsWithoutPlace, texture);
        const int draws = drawn ? *drawn : 0;
        const bool earned = texture && earns(*texture, draws);
        offer.drawn = offer.drawn || draws > 0;
        if (texture && !earned && (!offer.drawn || ++offer.frames < kFramesOnOffer)) {
            ++offered;
            continue;
        }
        if (earned)
            earnedNow.emplace_back(offer.order, texture);
        else if (texture)
            texture->dropPixels();
        offered = m_offers.erase(offered);
    }
    std::ranges::sort(earnedNow);
    for (const auto& [order, texture] : earnedNow) {
        add(*texture, texture->pixels());
        texture->dropPixels();
    }
    keepOffersWithinBudget();
    chooseShared();
    copyOn();
    countFramesInARow();
    m_drawsWithoutPlace.clear();
    ++m_frame;
}

void TextureAtlas::countFramesInARow()
{
    ByTexture<std::uint64_t> counted;
    for (const auto& [texture, drawn] : m_drawsWithoutPlace) {
        if (drawn.texture != texture)
            continue;
        const std::uint64_t* before = find(m_drawnSince, texture);
        counted.emplace(texture, OfTexture<std::uint64_t>{drawn.texture, before ? *before : m_frameOfTheClock});
    }
    m_drawnSince = std::move(counted);
    m_frameOfTheClock = Clock::instance().frameCount();
}

bool TextureAtlas::earns(const Texture& texture, int draws) const
{
    return draws >= drawsForAPlace(texture) || (draws > 0 && earnsInARow(texture));
}

bool TextureAtlas::earnsInARow(const Texture& texture) const
{
    const std::uint64_t* since = find(m_drawnSince, &texture);
    return since && Clock::instance().frameCount() - *since >= kFramesInARow &&
           static_cast<long>(texture.width()) * texture.height() <= kPixelsInARow;
}

void TextureAtlas::keepOffersWithinBudget()
{
    const auto pixelsOf = [](const auto& entry) {
        const Texture* texture = entry.second.texture;
        return texture ? static_cast<long>(texture->width()) * texture->height() : 0L;
    };
    long pixels = 0;
    for (const auto& entry : m_offers)
        pixels += pixelsOf(entry);
    while (pixels > kPixelsOnOffer) {
        // Of equal size, the last offered gives way.
        const auto largest = std::ranges::max_element(
            m_offers, {}, [&](const auto& entry) { return std::pair(pixelsOf(entry), entry.second.order); });
        pixels -= pixelsOf(*largest);
        if (Texture* texture = largest->second.texture)
            texture->dropPixels();
        m_offers.erase(largest);
    }
}

bool TextureAtlas::holds(const Texture& texture) const
{
    const auto hasValue = [&](const auto& byTexture) {
        const auto found = byTexture.find(&texture);
        return found != byTexture.end() && found->second.texture == &texture;
    };
    const auto lists = [&](const auto& textures) {
        return std::ranges::count(textures, &texture, &Weak<Texture>::get);
    };
    return hasValue(m_entries) || hasValue(m_offers) || lists(m_reading) || lists(m_toRead);
}

void TextureAtlas::prepare(std::span<Texture* const> pictures)
{
    // First, so that making room for the others frees none of them.
    for (Texture* texture : pictures) {
        if (Entry* entry = entryOf(*texture))
            entry->lastDrawn = m_frame;
    }
    for (Texture* texture : pictures) {
        if (entryOf(*texture))
            continue;
        if (const auto offered = m_offers.find(texture); offered != m_offers.end()) {
            add(*texture, texture->pixels());
            texture->dropPixels();
            m_offers.erase(offered);
        } else if (texture->pixels().empty()) {
            readAgain(*texture, true);
        }
    }
}

void TextureAtlas::readAgain(Texture& texture, bool atOnce)
{
    if (entryOf(texture) || texture.file().empty() || !fits(texture.width(), texture.height()) ||
        std::ranges::count(m_reading, &texture, &Weak<Texture>::get) ||
        std::ranges::count(m_unreadable, &texture, &Weak<Texture>::get))
        return;
    const auto waiting = std::ranges::find(m_toRead, &texture, &Weak<Texture>::get);
    if (atOnce) {
        if (waiting != m_toRead.end())
            m_toRead.erase(waiting);
        startReading(texture);
    } else if (waiting == m_toRead.end()) {
        m_toRead.emplace_back(&texture);
        readNext();
    }
}

// A few at a time, so that the pictures that a screen or a fight asks the worker for wait behind few of these, if any.
void TextureAtlas::readNext()
{
    // One that is gone is never handed over.
    std::erase_if(m_reading, [](const Weak<Texture>& reading) { return !reading; });
    while (m_reading.size() < kReadAtOnce && !m_toRead.empty()) {
        Texture* const texture = m_toRead.front();
        m_toRead.pop_front();
        if (texture && !entryOf(*texture))
            startReading(*texture);
    }
}

void TextureAtlas::startReading(Texture& texture)
{
    if (!hasRoom(texture.width() + 2 * kBorder, texture.height() + 2 * kBorder))
        return;
    m_reading.emplace_back(&texture);
    const int context = Renderer::context();
    TextureCache::instance().decodeAsync(
        texture.file(), &texture,
        [this, &texture, context](std::optional<Image> image) {
            if (image && image->width() == texture.width() && image->height() == texture.height())
                return placeRead(texture, context, std::make_shared<const Image>(std::move(*image)));
            std::erase(m_reading, &texture);
            giveUp(texture, image ? &*image : nullptr);
            readNext();
        },
        TextureCache::Pixels::OfACachedTexture);
}

void TextureAtlas::placeRead(Texture& texture, int context, std::shared_ptr<const Image> picture)
{
    const bool writes = context == Renderer::context() && !entryOf(texture);
    if (writes && !Renderer::instance().mayWriteAhead(static_cast<long>(picture->width()) * picture->height())) {
        runOnEngineThread(
            callback(&texture, [this, &texture, context, picture] { placeRead(texture, context, picture); }));
        return;
    }
    std::erase(m_reading, &texture);
    if (writes)
        add(texture, *picture);
    readNext();
}

// The decoder has logged a file that is missing or damaged; one that holds another picture now is logged here.
void TextureAtlas::giveUp(Texture& texture, const Image* picture)
{
    if (picture) {
        logError("picture {} is {} by {} now, no longer {} by {}: it keeps its own texture", texture.file(),
                 picture->width(), picture->height(), texture.width(), texture.height());
    }
    std::erase_if(m_unreadable, [](const Weak<Texture>& unreadable) { return !unreadable; });
    m_unreadable.emplace_back(&texture);
}

TextureAtlas::Entry* TextureAtlas::entryOf(const Texture& texture)
{
    const auto found = m_entries.find(&texture);
    const bool current =
        found != m_entries.end() && found->second.context == Renderer::context() && found->second.texture;
    return current ? &found->second : nullptr;
}

const TextureAtlas::Place* TextureAtlas::use(Texture& texture, int draws)
{
    if (isOfLatePatches(texture))
        return nullptr;
    for (Shared& shared : m_shared) {
        if (shared.key == &texture && shared.context && shared.context == Renderer::context() &&
            shared.texture == &texture) {
            shared.draws += draws;
            return shared.isBeingMade() ? nullptr : &shared.place;
        }
    }
    Entry* const entry = entryOf(texture);
    if (!entry) {
        auto& drawn = m_drawsWithoutPlace[&texture];
        if (drawn.texture != &texture)
            drawn = {&texture, 0};
        const int before = drawn.value;
        drawn.value += draws;
        const bool earnedNow = earns(texture, drawn.value) && !earns(texture, before);
        // Read at once rather than before the next frame, so that the pictures of a screen that opens have mostly
        // come by the frame after.
        if (earnedNow && !m_offers.contains(&texture))
            readAgain(texture);
        return nullptr;
    }
    entry->lastDrawn = m_frame;
    return &entry->place;
}

bool TextureAtlas::Box::contains(const Box& other) const
{
    return x <= other.x && y <= other.y && other.right() <= right() && other.bottom() <= bottom();
}

bool TextureAtlas::Box::overlaps(const Box& other) const
{
    return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
}

bool TextureAtlas::hasRoom(int width, int height)
{
    return makeRoom(width, height).has_value();
}

// The places of pictures that are gone go first, then those of the pictures undrawn longest, one at a time and only
// until there is room: what a screen drew stays for its return as long as the room of others suffices.
std::optional<std::pair<std::size_t, TextureAtlas::Box>> TextureAtlas::makeRoom(int width, int height)
{
    if (auto room = findRoom(width, height))
        return room;
    if (freeGonePlaces()) {
        if (auto room = findRoom(width, height))
            return room;
    }
    std::vector<std::tuple<long, long, const Texture*>> idle; // When each was last drawn, and the order of its place.
    for (const auto& [texture, entry] : m_entries) {
        if (m_frame - entry.lastDrawn > kIdleFrames)
            idle.emplace_back(entry.lastDrawn, entry.order, texture);
    }
    std::ranges::sort(idle);
    for (const auto& [lastDrawn, order, texture] : idle) {
        const auto freed = m_entries.extract(texture);
        handBack(std::span(&freed.mapped(), 1));
        if (auto room = findRoom(width, height))
            return room;
    }
    return std::nullopt;
}

std::optional<std::pair<std::size_t, TextureAtlas::Box>> TextureAtlas::findRoom(int width, int height)
{
    makePages();
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        if (m_pages[index].context != Renderer::context())
            empty(index);
        if (const std::optional<Box> box = bestFit(m_pages[index], width, height))
            return std::pair(index, *box);
    }
    return std::nullopt;
}

// The free rectangle that leaves the least room on its shorter side, then on its longer; then the topmost and
// leftmost, so that the same pictures in the same order take the same places.
std::optional<TextureAtlas::Box> TextureAtlas::bestFit(const Page& page, int width, int height)
{
    std::optional<Box> best;
    std::tuple<int, int, int, int> bestScore{};
    for (const Box& free : page.free) {
        if (free.width < width || free.height < height)
            continue;
        const int across = free.width - width;
        const int down = free.height - height;
        const std::tuple score(std::min(across, down), std::max(across, down), free.y, free.x);
        if (!best || score < bestScore) {
            best = Box{free.x, free.y, width, height};
            bestScore = score;
        }
    }
    return best;
}

// Each free rectangle that the box overlaps gives way to the up to four largest ones around the box within it. Those
// that it does not overlap lie within no other, so only the new ones may.
void TextureAtlas::take(Page& page, const Box& box)
{
    std::vector<Box> kept;
    std::vector<Box> pieces;
    for (const Box& free : page.free) {
        if (!free.overlaps(box)) {
            kept.push_back(free);
            continue;
        }
        if (box.x > free.x)
            pieces.push_back({free.x, free.y, box.x - free.x, free.height});
        if (box.right() < free.right())
            pieces.push_back({box.right(), free.y, free.right() - box.right(), free.height});
        if (box.y > free.y)
            pieces.push_back({free.x, free.y, free.width, box.y - free.y});
        if (box.bottom() < free.bottom())
            pieces.push_back({free.x, box.bottom(), free.width, free.bottom() - box.bottom()});
    }
    std::ranges::sort(pieces);
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    for (const Box& piece : pieces) {
        const auto holds = [&](const Box& other) { return other != piece && other.contains(piece); };
        if (std::ranges::none_of(kept, holds) && std::ranges::none_of(pieces, holds))
            page.free.push_back(piece);
    }
    std::erase_if(page.free, [&](const Box& free) { return free.overlaps(box); });
}

bool TextureAtlas::freeGonePlaces()
{
    std::vector<Entry> freed;
    std::erase_if(m_entries, [&](const auto& entry) {
        const bool gone = !entry.second.texture;
        if (gone)
            freed.push_back(entry.second);
        return gone;
    });
    handBack(freed);
    return !freed.empty();
}

void TextureAtlas::handBack(std::span<const Entry> freed)
{
    std::vector<const Entry*> inOrder;
    for (const Entry& entry : freed) {
        if (entry.page < m_pages.size() && entry.context == m_pages[entry.page].context)
            inOrder.push_back(&entry);
    }
    // In the order in which the places were given, so that the same frames leave the same free rectangles.
    std::ranges::sort(inOrder, {}, &Entry::order);
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        const auto onPage = [&](const Entry* entry) { return entry->page == index; };
        if (std::ranges::none_of(inOrder, onPage))
            continue;
        const std::vector<Box> kept = placesOn(index);
        for (const Entry* entry : inOrder) {
            if (!onPage(entry))
                continue;
            addFreeRoom(m_pages[index], grown(entry->box, kept, true));
            addFreeRoom(m_pages[index], grown(entry->box, kept, false));
        }
    }
}

std::vector<TextureAtlas::Box> TextureAtlas::placesOn(std::size_t index) const
{
    const Page& page = m_pages[index];
    std::vector<Box> places;
    if (index == 0)
        places.push_back(kWhite);
    for (const auto& [texture, entry] : m_entries) {
        if (entry.page == index && entry.context == page.context)
            places.push_back(entry.box);
    }
    return places;
}

// Each side moves out to the nearest place beyond it that lies alongside, or to the page's edge.
TextureAtlas::Box TextureAtlas::grown(Box box, std::span<const Box> places, bool acrossFirst)
{
    // Where a box begins and ends along the axis that grows, and along the other.
    const auto span = [](const Box& of, bool across) {
        return across ? std::pair{of.x, of.right()} : std::pair{of.y, of.bottom()};
    };
    const auto grow = [&](bool across) {
        const auto [from, to] = span(box, across);
        const auto [sideFrom, sideTo] = span(box, !across);
        int low = 0;
        int high = kPageSide;
        for (const Box& place : places) {
            const auto [placeFrom, placeTo] = span(place, across);
            const auto [placeSideFrom, placeSideTo] = span(place, !across);
            if (placeSideFrom >= sideTo || sideFrom >= placeSideTo)
                continue;
            if (placeTo <= from)
                low = std::max(low, placeTo);
            else if (placeFrom >= to)
                high = std::min(high, placeFrom);
        }
        box = across ? Box{low, box.y, high - low, box.height} : Box{box.x, low, box.width, high - low};
    };
    grow(acrossFirst);
    grow(!acrossFirst);
    return box;
}

void TextureAtlas::addFreeRoom(Page& page, const Box& room)
{
    if (std::ranges::any_of(page.free, [&](const Box& free) { return free.contains(room); }))
        return;
    std::erase_if(page.free, [&](const Box& free) { return room.contains(free); });
    page.free.push_back(room);
}

void TextureAtlas::makePages()
{
    for (int index = static_cast<int>(m_pages.size()); index < kPages; ++index)
        m_pages.push_back({.left = (kSharedPages + index) * kPageSide});
}

void TextureAtlas::startLayout(std::size_t index)
{
    Page& page = m_pages[index];
    page.free = {Box{0, 0, kPageSide, kPageSide}};
    if (index == 0)
        take(page, kWhite);
}

void TextureAtlas::empty(std::size_t index)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry.second.page == index; });
    Page& page = m_pages[index];
    page.context = Renderer::context();
    startLayout(index);
    if (index == 0 && page.context) {
        m_texture->write(Image(kWhite.width, kWhite.height, colors::White), page.left + kWhite.x, kWhite.y);
        m_white = {m_texture.get(), Rect(page.left + kWhite.x + kBorder, kWhite.y + kBorder, 1, 1)};
    }
}

const TextureAtlas::Place* TextureAtlas::white() const
{
    const bool current = !m_pages.empty() && m_pages[0].context && m_pages[0].context == Renderer::context();
    return current ? &m_white : nullptr;
}

} // namespace engine
