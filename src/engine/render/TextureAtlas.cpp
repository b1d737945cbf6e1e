#include "engine/render/TextureAtlas.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// The picture inside a frame of `border` pixels, each a copy of the nearest pixel of the picture's edge.
Image withBorder(const Image& picture, int border)
{
    const int width = picture.width();
    const int height = picture.height();
    Image framed(width + 2 * border, height + 2 * border);
    framed.paste(picture, border, border);
    for (int y = 0; y < framed.height(); ++y) {
        const int row = std::clamp(y - border, 0, height - 1);
        if (row != y - border)
            std::ranges::copy(picture.pixels().subspan(static_cast<std::size_t>(row) * width, width),
                              &framed.at(border, y));
        std::fill_n(&framed.at(0, y), border, picture.at(0, row));
        std::fill_n(&framed.at(border + width, y), border, picture.at(width - 1, row));
    }
    return framed;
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
    return static_cast<int>(std::max<long>(kDrawsForAPlace, (pixels + kPixelsForADraw - 1) / kPixelsForADraw));
}

bool TextureAtlas::add(Texture& texture, const Image& picture)
{
    const int context = Renderer::context();
    if (!context || picture.empty() || !fits(picture.width(), picture.height()))
        return false;
    std::erase_if(m_entries, [](const auto& entry) { return !entry.second.texture; });

    const int width = picture.width() + 2 * kBorder;
    const int height = picture.height() + 2 * kBorder;
    std::optional<Vec2> corner;
    std::size_t chosen = 0;
    const auto tryPage = [&](std::size_t index) {
        chosen = index;
        corner = reserve(index, width, height);
        return corner.has_value();
    };
    const auto tryIdlePage = [&](std::size_t index) {
        if (!isIdle(index))
            return false;
        empty(index);
        return tryPage(index);
    };
    const auto pages = std::views::iota(std::size_t{0}, m_pages.size());
    if (std::ranges::none_of(pages, tryPage) && std::ranges::none_of(pages, tryIdlePage)) {
        if (m_pages.size() == kPages)
            return false;
        m_pages.push_back({.left = static_cast<int>(m_pages.size()) * kPageSide});
        if (!tryPage(m_pages.size() - 1))
            return false;
    }
    const Vec2 topLeft(corner->x + static_cast<float>(m_pages[chosen].left), corner->y);
    m_texture->write(withBorder(picture, kBorder), static_cast<int>(topLeft.x), static_cast<int>(topLeft.y));
    const Rect source(topLeft.x + kBorder, topLeft.y + kBorder, picture.width(), picture.height());
    m_entries.insert_or_assign(&texture, Entry{&texture, chosen, context, {m_texture.get(), source}});
    return true;
}

void TextureAtlas::contextCreated()
{
    if (!m_texture)
        m_texture = make<Texture>(kTextureWidth, kPageSide);
    m_texture->upload();
}

void TextureAtlas::offer(Texture& texture)
{
    if (fits(texture.width(), texture.height()))
        m_offers.insert_or_assign(&texture, Offer{.texture = &texture, .order = m_offersMade++});
    else
        texture.dropPixels();
}

void TextureAtlas::nextFrame()
{
    // Those that earn their places together take them in the order of their offers, so that the same frames lay out
    // the pages the same way whatever the addresses of the textures.
    std::vector<std::pair<long, Texture*>> earnedNow;
    for (auto offered = m_offers.begin(); offered != m_offers.end();) {
        Offer& offer = offered->second;
        Texture* const texture = offer.texture;
        const auto drawn = m_drawsWithoutPlace.find(texture);
        const int draws = drawn == m_drawsWithoutPlace.end() ? 0 : drawn->second;
        const bool earned = texture && draws >= drawsForAPlace(*texture);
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
    for (Texture* texture : earnedNow | std::views::values) {
        add(*texture, texture->pixels());
        texture->dropPixels();
    }
    keepOffersWithinBudget();
    for (const Weak<Texture>& earned : m_earnedWithoutPixels) {
        if (Texture* texture = earned)
            readAgain(*texture);
    }
    m_earnedWithoutPixels.clear();
    m_drawsWithoutPlace.clear();
    ++m_frame;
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

void TextureAtlas::readAgain(Texture& texture)
{
    std::erase_if(m_reading, [](const auto& entry) { return !entry.second; });
    if (entryOf(texture) || texture.file().empty() || !fits(texture.width(), texture.height()) ||
        !hasRoom(texture.width() + 2 * kBorder, texture.height() + 2 * kBorder) ||
        !m_reading.try_emplace(&texture, &texture).second)
        return;
    const int context = Renderer::context();
    TextureCache::instance().decodeAsync(
        texture.file(), &texture, [this, &texture, context](std::optional<Image> image) {
            m_reading.erase(&texture);
            if (image && context == Renderer::context() && !entryOf(texture) && image->width() == texture.width() &&
                image->height() == texture.height())
                add(texture, *image);
        });
}

TextureAtlas::Entry* TextureAtlas::entryOf(const Texture& texture)
{
    const auto found = m_entries.find(&texture);
    const bool current =
        found != m_entries.end() && found->second.context == Renderer::context() && found->second.texture;
    return current ? &found->second : nullptr;
}

const TextureAtlas::Place* TextureAtlas::use(Texture& texture)
{
    Entry* const entry = entryOf(texture);
    if (!entry) {
        if (++m_drawsWithoutPlace[&texture] == drawsForAPlace(texture) && !m_offers.contains(&texture))
            m_earnedWithoutPixels.emplace_back(&texture);
        return nullptr;
    }
    m_pages[entry->page].lastDrawn = m_frame;
    return &entry->place;
}

bool TextureAtlas::hasRoom(int width, int height) const
{
    const auto roomOn = [&](std::size_t index) { return hasRoom(m_pages[index], width, height) || isIdle(index); };
    return m_pages.size() < kPages || std::ranges::any_of(std::views::iota(std::size_t{0}, m_pages.size()), roomOn);
}

// Only the lowest shelf is open; it grows as tall as its tallest picture.
bool TextureAtlas::fitsOnShelf(const Page& page, int width, int height)
{
    return page.shelfEnd + width <= kPageSide && page.shelfTop + std::max(page.shelfHeight, height) <= kPageSide;
}

bool TextureAtlas::hasRoom(const Page& page, int width, int height)
{
    return page.context != Renderer::context() || fitsOnShelf(page, width, height) ||
           page.shelfTop + page.shelfHeight + height <= kPageSide;
}

std::optional<Vec2> TextureAtlas::reserve(std::size_t index, int width, int height)
{
    Page& page = m_pages[index];
    if (page.context != Renderer::context())
        empty(index);
    if (!hasRoom(page, width, height))
        return std::nullopt;
    if (!fitsOnShelf(page, width, height)) {
        page.shelfTop += page.shelfHeight;
        page.shelfEnd = 0;
        page.shelfHeight = 0;
    }
    const Vec2 corner(page.shelfEnd, page.shelfTop);
    page.shelfEnd += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return corner;
}

bool TextureAtlas::isIdle(std::size_t index) const
{
    const bool drawnOfLate = m_frame - m_pages[index].lastDrawn <= kIdleFrames;
    return !drawnOfLate ||
           std::ranges::none_of(m_entries, [&](const auto& entry) { return entry.second.page == index; });
}

void TextureAtlas::empty(std::size_t index)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry.second.page == index; });
    Page& page = m_pages[index];
    page.context = Renderer::context();
    page.shelfTop = page.shelfHeight = page.shelfEnd = 0;
    page.lastDrawn = m_frame;
}

} // namespace engine
