#include "engine/text/Label.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Size extentOf(const std::vector<TextLine>& lines, const Font& font)
{
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return {width, static_cast<float>(lines.size()) * font.lineHeight()};
}

/// The share of the spare room that lies before the text: 0, a half or all.
float leadingShare(auto alignment)
{
    return static_cast<float>(alignment) / 2;
}

/// The most pixels of a text's picture: half a glyph page across, so that it leaves room beside it on its shelf, and
/// a few lines of small text high.
constexpr float kWidestPicture = GlyphAtlas::kPageSide / 2;
constexpr float kTallestPicture = 192;

constexpr float kRounding = 1e-3f;

bool isWhole(float pixels)
{
    return std::abs(pixels - std::round(pixels)) < kRounding;
}

} // namespace

Size measureText(std::string_view text, std::string_view fontName, float fontSize)
{
    const auto font = FontCache::instance().find(fontName, fontSize);
    return extentOf(breakLines(text, *font, 0), *font);
}

/// The pictures of a text drawn whole, and the placement of the glyphs that they were made from.
struct Label::Whole {
    std::vector<PlacedGlyph> pictures;
    Placement placement;
};

struct Label::Lines {
    std::vector<TextLine> lines;
    float shrink = 1; ///< What the glyphs are scaled by to keep within the greatest width.
};

class Label::Shadow : public Node {
public:
    void draw(Renderer& renderer, const Affine& toWorld) override
    {
        if (const auto* label = dynamic_cast<const Label*>(parent()))
            label->drawText(renderer, toWorld, colors::Black.withAlpha(label->displayedOpacity()));
    }
};

Label::Label(std::string_view text, std::string_view fontName, float fontSize)
    : m_text(text), m_fontName(fontName), m_fontSize(fontSize), m_font(FontCache::instance().find(fontName, fontSize))
{
    setAnchor({0.5, 0.5});
    layOut();
}

Ref<Label> Label::create(std::string_view text, std::string_view fontName, float fontSize)
{
    return make<Label>(text, fontName, fontSize);
}

void Label::setText(std::string_view text)
{
    if (text == m_text)
        return;
    m_text = text;
    layOut();
}

void Label::setFont(std::string_view name, float size)
{
    m_font = FontCache::instance().find(name, size);
    m_fontName = name;
    m_fontSize = size;
    layOut();
}

bool Label::hasBitmapFont() const
{
    return isBitmapFontName(m_fontName);
}

void Label::setDimensions(Size dimensions)
{
    m_dimensions = dimensions;
    layOut();
}

void Label::setMaxWidth(float width)
{
    m_maxWidth = width;
    layOut();
}

Node* Label::setShadow(float offset)
{
    if (!m_shadow) {
        const Ref<Node> shadow = make<Shadow>();
        m_shadow = shadow;
        addChild(shadow, -1);
    }
    m_shadow->setPosition(offset, -offset);
    return m_shadow;
}

void Label::removeShadow()
{
    if (m_shadow)
        m_shadow->removeFromParent();
    m_shadow.reset();
}

Ref<Texture> Label::toTexture() const
{
    const auto pixels = [](float points) { return std::max(1, static_cast<int>(std::ceil(points))); };
    const Size size = contentSize();
    auto texture = make<Texture>(Image(pixels(size.width), pixels(size.height)));
    paintOnto(*texture);
    return texture;
}

void Label::paintOnto(Texture& texture) const
{
    // Rectangles of a texture count from its top, so that is where the content's top edge goes.
    const Rect area({0, contentSize().height - texture.size().height}, texture.size());
    Renderer& renderer = Renderer::instance();
    renderer.paintTexture(texture, area, colors::Clear, [&] { drawText(renderer, {}, colors::White); });
}

Image Label::toImage() const
{
    const auto pixels = [](float points) { return std::max(1, static_cast<int>(std::ceil(points))); };
    const Size size = contentSize();
    Image image(pixels(size.width), pixels(size.height));
    // The image's rows count from the top, where the content's top edge goes, as on toTexture()'s texture.
    inkOnto(image, placedGlyphs(), m_lines->shrink, {}, size.height);
    return image;
}

void Label::inkOnto(Image& image, std::span<const PlacedGlyph> glyphs, float scale, Vec2 from, float top)
{
    constexpr int kSide = GlyphAtlas::kPageSide;
    for (const PlacedGlyph& glyph : glyphs) {
        const std::span<const std::uint8_t> ink = GlyphAtlas::instance().inkOf(*glyph.texture);
        const Rect target((glyph.target.origin - from) * scale, glyph.target.size * scale);
        if (ink.empty() || target.size.empty())
            continue;
        const int left = std::max(0, static_cast<int>(std::floor(target.minX())));
        const int right = std::min(image.width(), static_cast<int>(std::ceil(target.maxX())));
        const int first = std::max(0, static_cast<int>(std::floor(top - target.maxY())));
        const int last = std::min(image.height(), static_cast<int>(std::ceil(top - target.minY())));
        for (int y = first; y < last; ++y) {
            const float down = (static_cast<float>(y) + 0.5f - (top - target.maxY())) / target.size.height;
            const int sourceY = static_cast<int>(glyph.source.minY() + down * glyph.source.size.height);
            if (sourceY < 0 || sourceY >= kSide)
                continue;
            for (int x = left; x < right; ++x) {
                const float across = (static_cast<float>(x) + 0.5f - target.minX()) / target.size.width;
                const int sourceX = static_cast<int>(glyph.source.minX() + across * glyph.source.size.width);
                if (sourceX < 0 || sourceX >= kSide)
                    continue;
                // Glyphs may touch: each lies over what is there, in white ink, its colours premultiplied.
                const std::uint8_t alpha = ink[static_cast<std::size_t>(sourceY) * kSide + sourceX];
                Color& under = image.at(x, y);
                const auto over = [&](std::uint8_t below) {
                    return static_cast<std::uint8_t>(alpha + (below * (255 - alpha) + 127) / 255);
                };
                under = {over(under.r), over(under.g), over(under.b), over(under.a)};
            }
        }
    }
}

void Label::setDrawnWhole(bool whole)
{
    if (!whole)
        m_whole.reset();
    else if (!m_whole)
        m_whole = std::make_shared<Whole>();
}

void Label::draw(Renderer& renderer, const Affine& toWorld)
{
    drawText(renderer, toWorld, vertexColor());
}

// The glyphs of one page go to the renderer together, each still a draw of the page towards its copy in the atlas: a
// call for each glyph had cost the frames of screens full of text a few tenths of a millisecond.
void Label::drawText(Renderer& renderer, const Affine& toWorld, Color color) const
{
    const float shrink = m_lines->shrink;
    const Affine textToWorld = toWorld * Affine{.a = shrink, .d = shrink};
    const std::vector<PlacedGlyph>& placed = drawnGlyphs();
    // Labels are drawn on one thread, each frame: their corners go through one buffer, kept for the next.
    thread_local std::vector<Vertex> corners;
    for (auto first = placed.begin(); first != placed.end();) {
        Texture* const page = first->texture;
        const auto end =
            std::find_if(first, placed.end(), [&](const PlacedGlyph& glyph) { return glyph.texture != page; });
        corners.clear();
        for (auto glyph = first; glyph != end; ++glyph) {
            const auto quad = Renderer::quadCorners(glyph->target, glyph->source, page->size(), color);
            corners.insert(corners.end(), quad.begin(), quad.end());
        }
        renderer.drawQuads(material(page), textToWorld, corners, static_cast<int>(end - first));
        first = end;
    }
}

const std::vector<Label::PlacedGlyph>& Label::drawnGlyphs() const
{
    return m_whole ? wholePictures() : placedGlyphs();
}

const std::vector<Label::PlacedGlyph>& Label::wholePictures() const
{
    Whole& whole = *m_whole;
    const std::vector<PlacedGlyph>& glyphs = placedGlyphs();
    if (whole.placement == m_placement && m_placement.edition != -1)
        return whole.pictures;
    whole.placement = m_placement;
    // The glyphs of a bitmap font lie on its own picture, whose pixels are not kept in memory.
    if (!std::ranges::all_of(
            glyphs, [](const PlacedGlyph& glyph) { return !GlyphAtlas::instance().inkOf(*glyph.texture).empty(); })) {
        whole.pictures = glyphs;
        return whole.pictures;
    }
    // Each picture holds the glyphs of a run in their own pixels, where each of them lies a whole number of its pixels
    // from the others, so that it is drawn as they were; a picture is kept narrow enough to share a page's shelf.
    const std::string key = fmt::format("whole\n{}\n{}\n{}x{}\n{}{}\n", m_fontName, m_fontSize,
                                        contentSize().width / m_lines->shrink, contentSize().height / m_lines->shrink,
                                        static_cast<int>(m_alignment), static_cast<int>(m_verticalAlignment));
    // A glyph joins a run where its pixels are as large as the first's and lie a whole number of them from its pixels.
    const auto inStep = [](const PlacedGlyph& glyph, const PlacedGlyph& first, float density) {
        const Vec2 apart = (glyph.target.origin - first.target.origin) * density;
        return std::abs(glyph.source.size.width - glyph.target.size.width * density) < kRounding && isWhole(apart.x) &&
               isWhole(apart.y);
    };
    whole.pictures.clear();
    for (auto first = glyphs.begin(); first != glyphs.end();) {
        const float density = first->source.size.width / first->target.size.width;
        Rect bounds = first->target;
        auto end = std::next(first);
        for (; end != glyphs.end(); ++end) {
            const Rect around = bounds.united(end->target);
            if (!inStep(*end, *first, density) || around.size.width * density > kWidestPicture ||
                around.size.height * density > kTallestPicture)
                break;
            bounds = around;
        }
        const int width = std::max(1, static_cast<int>(std::lround(bounds.size.width * density)));
        const int height = std::max(1, static_cast<int>(std::lround(bounds.size.height * density)));
        const std::span<const PlacedGlyph> run(first, end);
        const SpriteFrame picture =
            GlyphAtlas::instance().addOnce(fmt::format("{}{}\n{}", key, whole.pictures.size(), m_text), [&] {
                Image image(width, height);
                inkOnto(image, run, density, bounds.origin, static_cast<float>(height));
                return image;
            });
        whole.pictures.push_back(
            {picture.texture.get(), Rect(bounds.origin, Size(width, height) / density), picture.rect});
        first = end;
    }
    // A picture that made the atlas start over lies in the new edition, and the glyphs are placed there again.
    if (GlyphAtlas::instance().edition() != m_placement.edition)
        whole.placement.edition = -1;
    return whole.pictures;
}

const std::vector<Label::PlacedGlyph>& Label::placedGlyphs() const
{
    const Placement placement{m_layouts, GlyphAtlas::instance().edition(), contentSize(), m_alignment,
                              m_verticalAlignment};
    if (placement == m_placement)
        return m_placed;

    const auto& [lines, shrink] = *m_lines;
    const Size box = contentSize() / shrink;
    const float spareHeight = box.height - static_cast<float>(lines.size()) * m_font->lineHeight();
    m_placed.clear();
    float top = box.height - spareHeight * leadingShare(m_verticalAlignment);
    for (const TextLine& line : lines) {
        Vec2 pen{(box.width - line.width) * leadingShare(m_alignment), top};
        for (const char32_t code : line.codes) {
            if (const Glyph& glyph = m_font->glyph(code); glyph.texture)
                m_placed.push_back({glyph.texture, Rect(pen + glyph.box.origin, glyph.box.size), glyph.source});
            pen.x += m_font->advance(code);
        }
        top -= m_font->lineHeight();
    }
    // Entering these characters may have made the atlas start over, and those entered before belong to the last
    // edition: they are entered again at the next draw, as looking them up again would.
    m_placement = placement;
    if (GlyphAtlas::instance().edition() != placement.edition)
        m_placement.edition = -1;
    return m_placed;
}

void Label::enterGlyphs() const
{
    for (const TextLine& line : m_lines->lines) {
        for (const char32_t code : line.codes)
            m_font->glyph(code);
    }
}

void Label::layOut()
{
    Lines laidOut{breakLines(m_text, *m_font, m_dimensions.width)};
    for (const TextLine& line : laidOut.lines)
        m_font->prepare(line.codes);
    Size extent = extentOf(laidOut.lines, *m_font);
    if (m_maxWidth > 0 && extent.width > m_maxWidth) {
        laidOut.shrink = m_maxWidth / extent.width;
        extent = {m_maxWidth, extent.height * laidOut.shrink};
    }
    m_lines = std::make_shared<const Lines>(std::move(laidOut));
    ++m_layouts;
    setContentSize(
        {m_dimensions.width > 0 ? m_dimensions.width : extent.width, std::max(m_dimensions.height, extent.height)});
}

} // namespace engine
