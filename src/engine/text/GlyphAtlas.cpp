/*
 * Packs pictures into square pages, from left to right on shelves that follow each other
 * downwards. add() starts a shelf when a row is full and a page when the shelves reach the bottom,
 * and addOnce() remembers the frames by key. clear() begins a new edition but holds the old pages
 * in m_earlierPages until frameDone(), so what was already placed on them can still be painted. A
 * change of GL context drops those too, in prepare().
 */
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
        // The tallest picture sets the height of a shelf: after pictures 30 and 40 high on the
        // first shelf, the next one starts at 41.
        m_shelfTop += m_shelfHeight + kGap;
        m_penX = m_shelfHeight = 0;
    }
    // Opening a page puts the pen back at the top left, so the position is read only after this.
    if (!m_page || m_shelfTop + picture.height() > kPageSide)
        openPage();

    m_page->update(picture, m_penX, m_shelfTop);
    // The renderer may hold a copy of the page on its own atlas, so the picture goes there as
    // well.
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
    const bool known = std::ranges::count(m_pages, &page, &Weak<Texture>::get) > 0 ||
                       std::ranges::count(m_earlierPages, &page, &Ref<Texture>::get) > 0;
    return known ? page.coverage() : std::span<const std::uint8_t>();
}

void GlyphAtlas::prepare()
{
    // clear() leaves no open page, so the openPage() below always follows and notes the new
    // context.
    if (m_context != Renderer::context()) {
        // Nothing draws from the pages of a lost context any more.
        clear();
        m_earlierPages.clear();
        m_nextPage.reset();
    }
    if (!m_page)
        openPage();
    if (!m_nextPage)
        m_nextPage = makePage();
}

void GlyphAtlas::clear()
{
    // Takes hold of the pages before m_page lets go, since m_pages is weak and the open page might
    // otherwise be gone.
    for (const Weak<Texture>& page : m_pages) {
        if (page)
            m_earlierPages.emplace_back(page.get());
    }
    m_page.reset();
    m_pages.clear();
    m_kept.clear();
    m_pageCount = 0;
    ++m_edition;
}

bool GlyphAtlas::startOverIfFull()
{
    // The fourth page of an edition is the first to make this true.
    if (m_pageCount <= kPagesKept)
        return false;
    clear();
    return true;
}

GlyphAtlas::Holdings GlyphAtlas::holdings() const
{
    Holdings holdings;
    const auto count = [&](const Texture* page) {
        if (!page)
            return;
        ++holdings.pages;
        holdings.bytesHere += page->bytesHere();
        holdings.bytesInDriver += page->bytesInDriver();
    };
    for (const Weak<Texture>& page : m_pages)
        count(page.get());
    for (const Ref<Texture>& page : m_earlierPages)
        count(page.get());
    count(m_nextPage.get());
    return holdings;
}

void GlyphAtlas::openPage()
{
    // Reached amid a frame too: the ninth page starts a new edition, and frames from before belong
    // to the old one.
    if (m_pageCount == kMostPages)
        clear();
    if (m_pageCount == 0)
        m_context = Renderer::context();
    m_page = m_nextPage ? std::move(m_nextPage) : makePage();
    // Only the list shrinks here. m_pageCount goes on counting the pages opened in this edition,
    // including those that nothing uses any more, and the limits go by that.
    std::erase_if(m_pages, [](const Weak<Texture>& page) { return !page; });
    m_pages.emplace_back(m_page.get());
    ++m_pageCount;
    m_penX = m_shelfTop = m_shelfHeight = 0;
}

Ref<Texture> GlyphAtlas::makePage()
{
    // Shared with the renderer while still empty; add() then patches in each picture.
    auto page = Texture::ink(kPageSide, kPageSide);
    Renderer::instance().shareAtlas(*page);
    return page;
}

} // namespace engine
