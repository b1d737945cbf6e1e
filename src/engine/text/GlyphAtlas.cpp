#include "engine/text/GlyphAtlas.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kMostPages = 8;
constexpr int kGap = 1; // Keeps the texture filter from reaching a neighbour.

} // namespace

SpriteFrame GlyphAtlas::add(const Image& picture)
{
    // A gap at the right edge too, where the page's copy in the renderer's atlas has another page beside it.
    if (m_penX + picture.width() + kGap > kPageSide) {
        m_shelfTop += m_shelfHeight + kGap;
        m_penX = m_shelfHeight = 0;
    }
    if (!m_page || m_shelfTop + picture.height() > kPageSide)
        openPage();

    const int width = std::min(picture.width(), kPageSide - m_penX);
    const int height = std::min(picture.height(), kPageSide - m_shelfTop);
    std::vector<std::uint8_t>& ink = m_pages.back().ink;
    if (ink.empty())
        ink.resize(std::size_t{kPageSide} * kPageSide);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            ink[static_cast<std::size_t>(m_shelfTop + y) * kPageSide + m_penX + x] = picture.at(x, y).a;
    }
    if (width == picture.width() && height == picture.height())
        m_page->write(picture, m_penX, m_shelfTop);
    Renderer::instance().patchShared(*m_page, picture, m_penX, m_shelfTop);
    SpriteFrame frame{m_page, Rect(m_penX, m_shelfTop, picture.width(), picture.height())};
    m_penX += picture.width() + kGap;
    m_shelfHeight = std::max(m_shelfHeight, picture.height());
    return frame;
}

SpriteFrame GlyphAtlas::addOnce(const std::string& key, const std::function<Image()>& draw)
{
    if (const auto kept = m_kept.find(key); kept != m_kept.end())
        return kept->second;
    // Kept only once added, since adding may start the atlas over.
    SpriteFrame frame = add(draw());
    m_kept.emplace(key, frame);
    return frame;
}

std::span<const std::uint8_t> GlyphAtlas::inkOf(const Texture& page) const
{
    const auto found = std::ranges::find(m_pages, &page, [](const Page& each) { return each.texture.get(); });
    return found == m_pages.end() ? std::span<const std::uint8_t>() : found->ink;
}

void GlyphAtlas::prepare()
{
    if (m_context != Renderer::context()) {
        clear();
        m_nextPage.reset();
    }
    if (!m_page)
        openPage();
    if (!m_nextPage)
        m_nextPage = makePage();
}

void GlyphAtlas::clear()
{
    m_page.reset();
    m_pages.clear();
    m_kept.clear();
    m_pageCount = 0;
    ++m_edition;
}

void GlyphAtlas::openPage()
{
    if (m_pageCount == kMostPages)
        clear();
    if (m_pageCount == 0)
        m_context = Renderer::context();
    m_page = m_nextPage ? std::move(m_nextPage) : makePage();
    std::erase_if(m_pages, [](const Page& page) { return !page.texture; });
    m_pages.push_back({.texture = m_page.get()});
    ++m_pageCount;
    m_penX = m_shelfTop = m_shelfHeight = 0;
}

Ref<Texture> GlyphAtlas::makePage()
{
    auto page = make<Texture>(kPageSide, kPageSide);
    Renderer::instance().paintTexture(*page, Rect(0, 0, kPageSide, kPageSide), colors::Clear, [] {});
    Renderer::instance().shareAtlas(*page);
    return page;
}

} // namespace engine
