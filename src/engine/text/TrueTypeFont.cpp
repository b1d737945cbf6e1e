#include "engine/text/TrueTypeFont.h"

#include "engine/base/Log.h"
#include "engine/text/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

/// Pixels to a point. Text is rarely shown at exactly its size, and the spare pixels keep it sharp when it is not.
constexpr float kDensity = 2;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint8_t alphaAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * sizeof pixel, sizeof pixel);
    return static_cast<std::uint8_t>(pixel >> surface.format->Ashift);
}

/// The box around the pixels that show.
SDL_Rect inkOf(const SDL_Surface& surface)
{
    int left = surface.w, top = surface.h, right = 0, bottom = 0;
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (alphaAt(surface, x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
    return {left, top, right - left, bottom - top};
}

/// The ink in white, within a clear border of one pixel into which its edges can fade.
Image cutOut(const SDL_Surface& surface, const SDL_Rect& ink)
{
    Image picture(ink.w + 2, ink.h + 2);
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            const std::uint8_t alpha = alphaAt(surface, ink.x + x, ink.y + y);
            picture.at(x + 1, y + 1) = {alpha, alpha, alpha, alpha};
        }
    return picture;
}

/// A font file, open once for all the sizes that it is shown in: opening it for each would read its tables again, and
/// have the hinter survey every character that it holds again.
struct OpenFile {
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font;
    int pixels; ///< The size that the file is set to now.
};

std::shared_ptr<OpenFile> openFile(const std::string& path, int pixels)
{
    static std::map<std::string, std::weak_ptr<OpenFile>, std::less<>> open;
    std::weak_ptr<OpenFile>& known = open[path];
    if (auto file = known.lock())
        return file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font)
        return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto file = std::make_shared<OpenFile>(OpenFile{{font, TTF_CloseFont}, pixels});
    known = file;
    return file;
}

} // namespace

/// The font file at one size. All its measures are in points.
class TrueTypeFont::Face {
public:
    static std::unique_ptr<Face> open(const std::string& path, float size)
    {
        if (!TTF_WasInit())
            TTF_Init();
        const auto pixels = static_cast<int>(std::lround(size * kDensity));
        auto file = openFile(path, pixels);
        if (!file) {
            logError("cannot read the font {}: {}", path, TTF_GetError());
            return nullptr;
        }
        return std::make_unique<Face>(std::move(file), pixels);
    }

    Face(std::shared_ptr<OpenFile> file, int pixels) : m_file(std::move(file)), m_pixels(pixels) {}

    float lineHeight() const { return std::ceil(static_cast<float>(TTF_FontHeight(font())) / kDensity); }
    bool has(char32_t code) const { return TTF_GlyphIsProvided32(font(), code) != 0; }

    float advance(char32_t code) const
    {
        int pixels = 0;
        TTF_GlyphMetrics32(font(), code, nullptr, nullptr, nullptr, nullptr, &pixels);
        return static_cast<float>(pixels) / kDensity;
    }

    Glyph draw(char32_t code) const
    {
        const Surface surface(TTF_RenderGlyph32_Blended(font(), code, {255, 255, 255, 255}), SDL_FreeSurface);
        const SDL_Rect ink = surface ? inkOf(*surface) : SDL_Rect{};
        if (SDL_RectEmpty(&ink))
            return {};

        const SpriteFrame frame = GlyphAtlas::instance().add(cutOut(*surface, ink));
        const Vec2 bottomLeft = surfaceCorner(code) + Vec2{ink.x - 1, -(ink.y + ink.h + 1)};
        return {frame.texture, frame.rect, Rect(bottomLeft / kDensity, frame.rect.size / kDensity)};
    }

private:
    /// The file, set to this size.
    TTF_Font* font() const
    {
        if (std::exchange(m_file->pixels, m_pixels) != m_pixels && TTF_SetFontSize(m_file->font.get(), m_pixels) != 0)
            logError("cannot set a font to {} pixels: {}", m_pixels, TTF_GetError());
        return m_file->font.get();
    }

    /// A glyph's surface begins at the pen, unless its ink reaches out to the left or above the line. In pixels.
    Vec2 surfaceCorner(char32_t code) const
    {
        int left = 0, top = 0;
        TTF_GlyphMetrics32(font(), code, &left, nullptr, nullptr, &top, nullptr);
        return {std::min(left, 0), std::max(top - TTF_FontAscent(font()), 0)};
    }

    std::shared_ptr<OpenFile> m_file;
    int m_pixels;
};

TrueTypeFont::TrueTypeFont(const std::string& path, float size, std::shared_ptr<Font> fallback)
    : m_face(Face::open(path, size)),
      m_fallback(std::move(fallback)),
      m_lineHeight(m_face ? m_face->lineHeight() : size)
{}

TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::advance(char32_t code)
{
    const auto [known, isNew] = m_advances.try_emplace(code);
    if (isNew && defersToFallback(code))
        known->second = m_fallback->advance(code);
    else if (isNew && m_face)
        known->second = m_face->advance(code);
    return known->second;
}

const Glyph& TrueTypeFont::glyph(char32_t code)
{
    if (const int edition = GlyphAtlas::instance().edition(); std::exchange(m_atlasEdition, edition) != edition)
        m_glyphs.clear();

    const auto [known, isNew] = m_glyphs.try_emplace(code);
    if (isNew && defersToFallback(code))
        known->second = m_fallback->glyph(code);
    else if (isNew && m_face)
        known->second = m_face->draw(code);
    return known->second;
}

bool TrueTypeFont::defersToFallback(char32_t code) const
{
    return m_fallback && m_face && !m_face->has(code);
}

} // namespace engine
