#include "engine/text/TrueTypeFont.h"

#include "engine/base/Log.h"
#include "engine/io/WorkerThread.h"
#include "engine/text/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

/// FreeType lets two threads use the faces of one library at once, but not open or close them at once.
std::mutex& openingMutex()
{
    static std::mutex mutex;
    return mutex;
}

void closeFont(TTF_Font* font)
{
    const std::lock_guard lock(openingMutex());
    TTF_CloseFont(font);
}

using FontHandle = std::unique_ptr<TTF_Font, decltype(&closeFont)>;

FontHandle openFont(const std::string& path, int pixels)
{
    const std::lock_guard lock(openingMutex());
    FontHandle font(TTF_OpenFont(path.c_str(), pixels), closeFont);
    if (font)
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

/// A font file, open once for all the sizes that it is shown in: opening it for each would read its tables again, and
/// have the hinter survey every character that it holds again.
struct OpenFile {
    FontHandle font;
    int pixels; ///< The size that the file is set to now.

    /// Sets the file to this size; false if it could not be.
    bool setSize(int size) { return std::exchange(pixels, size) == size || TTF_SetFontSize(font.get(), size) == 0; }
};

std::shared_ptr<OpenFile> openFile(const std::string& path, int pixels)
{
    static std::map<std::string, std::weak_ptr<OpenFile>, std::less<>> open;
    std::weak_ptr<OpenFile>& known = open[path];
    if (auto file = known.lock())
        return file;
    FontHandle font = openFont(path, pixels);
    if (!font)
        return nullptr;
    auto file = std::make_shared<OpenFile>(OpenFile{std::move(font), pixels});
    known = file;
    return file;
}

/// A character's ink in white, and the bottom left corner of that picture from the pen, in pixels, y up. No ink for a
/// character that shows nothing.
struct DrawnGlyph {
    Image ink;
    Vec2 corner;
};

/// A glyph's surface begins at the pen, unless its ink reaches out to the left or above the line. In pixels.
Vec2 surfaceCorner(TTF_Font* font, char32_t code)
{
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    return {std::min(left, 0), std::max(top - TTF_FontAscent(font), 0)};
}

/// How far the pen moves, in pixels.
int advanceOf(TTF_Font* font, char32_t code)
{
    int pixels = 0;
    TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &pixels);
    return pixels;
}

DrawnGlyph drawGlyph(TTF_Font* font, char32_t code)
{
    const Surface surface(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}), SDL_FreeSurface);
    const SDL_Rect ink = surface ? inkOf(*surface) : SDL_Rect{};
    if (SDL_RectEmpty(&ink))
        return {};
    return {cutOut(*surface, ink), surfaceCorner(font, code) + Vec2{ink.x - 1, -(ink.y + ink.h + 1)}};
}

/// Draws characters on a thread of its own, with handles of its own on the font files, so that the engine's thread
/// finds the glyphs of a label ready when it first draws them.
class GlyphPainter {
public:
    static GlyphPainter& instance()
    {
        static GlyphPainter painter;
        return painter;
    }

    /// Nothing where the worker cannot read the file, which is then for the engine's thread to say.
    std::future<std::optional<DrawnGlyph>> draw(const std::string& path, int pixels, char32_t code)
    {
        auto promise = std::make_shared<std::promise<std::optional<DrawnGlyph>>>();
        auto drawn = promise->get_future();
        m_worker.run(
            [this, promise, path, pixels, code] {
                TTF_Font* font = fileAt(path, pixels);
                promise->set_value(font ? std::optional(drawGlyph(font, code)) : std::nullopt);
                return true;
            },
            [](bool) {});
        return drawn;
    }

    /// The advances of the characters, in pixels and in their order; none where the worker cannot read the file.
    std::shared_future<std::vector<int>> measure(const std::string& path, int pixels, std::u32string codes)
    {
        auto promise = std::make_shared<std::promise<std::vector<int>>>();
        auto measured = promise->get_future().share();
        m_worker.run(
            [this, promise, path, pixels, codes = std::move(codes)] {
                std::vector<int> advances;
                if (TTF_Font* font = fileAt(path, pixels))
                    std::ranges::transform(codes, std::back_inserter(advances),
                                           [font](char32_t code) { return advanceOf(font, code); });
                promise->set_value(std::move(advances));
                return true;
            },
            [](bool) {});
        return measured;
    }

private:
    /// Only on the worker.
    TTF_Font* fileAt(const std::string& path, int pixels)
    {
        auto known = m_files.find(path);
        if (known == m_files.end()) {
            FontHandle font = openFont(path, pixels);
            if (!font)
                return nullptr;
            known = m_files.emplace(path, OpenFile{std::move(font), pixels}).first;
        }
        return known->second.setSize(pixels) ? known->second.font.get() : nullptr;
    }

    std::map<std::string, OpenFile> m_files;
    WorkerThread m_worker; ///< Last, so that it ends before the files close.
};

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
        return std::make_unique<Face>(path, std::move(file), pixels);
    }

    Face(std::string path, std::shared_ptr<OpenFile> file, int pixels)
        : m_path(std::move(path)), m_file(std::move(file)), m_pixels(pixels)
    {}

    float lineHeight() const { return std::ceil(static_cast<float>(TTF_FontHeight(font())) / kDensity); }
    bool has(char32_t code) const { return TTF_GlyphIsProvided32(font(), code) != 0; }

    float advance(char32_t code)
    {
        const std::optional<int> ahead = measuredAhead(code);
        return static_cast<float>(ahead ? *ahead : advanceOf(font(), code)) / kDensity;
    }

    void measureAhead(std::u32string codes)
    {
        if (!codes.empty())
            m_measuring.push_back({codes, GlyphPainter::instance().measure(m_path, m_pixels, codes)});
    }

    /// Whether the worker has measured the character or is measuring it.
    bool isMeasuredAhead(char32_t code) const
    {
        return m_measured.contains(code) || std::ranges::any_of(m_measuring, [code](const Measuring& each) {
                   return each.codes.find(code) != std::u32string::npos;
               });
    }

    void drawAhead(char32_t code)
    {
        if (!m_ahead.contains(code))
            m_ahead.emplace(code, Ahead{GlyphPainter::instance().draw(m_path, m_pixels, code)});
    }

    /// A screen's labels are laid out as it is built, before the change of scene that shows it, and drawn after it.
    /// Those that never show, such as a list's rows beyond its edge, would keep what was drawn for them for good.
    void forgetDrawnAheadInVain()
    {
        for (auto each = m_ahead.begin(); each != m_ahead.end();)
            each = each->second.changesOfScene++ > 0 ? m_ahead.erase(each) : std::next(each);
    }

    std::size_t drawnAhead() const { return m_ahead.size(); }

    Glyph draw(char32_t code)
    {
        std::optional<DrawnGlyph> drawn;
        if (const auto ahead = m_ahead.find(code); ahead != m_ahead.end()) {
            drawn = ahead->second.drawn.get();
            m_ahead.erase(ahead);
        }
        // Not a conditional expression, which would copy the picture drawn ahead.
        if (!drawn)
            drawn = drawGlyph(font(), code);
        return enter(*drawn);
    }

private:
    /// The file, set to this size.
    TTF_Font* font() const
    {
        if (!m_file->setSize(m_pixels))
            logError("cannot set a font to {} pixels: {}", m_pixels, TTF_GetError());
        return m_file->font.get();
    }

    /// Waits for the worker if it is measuring the character; nothing if it is not, or could not.
    std::optional<int> measuredAhead(char32_t code)
    {
        const auto batch = std::ranges::find_if(
            m_measuring, [code](const Measuring& each) { return each.codes.find(code) != std::u32string::npos; });
        if (batch != m_measuring.end()) {
            const std::vector<int>& advances = batch->advances.get();
            for (std::size_t i = 0; i < advances.size(); ++i)
                m_measured.emplace(batch->codes[i], advances[i]);
            m_measuring.erase(batch);
        }
        const auto known = m_measured.find(code);
        if (known == m_measured.end())
            return std::nullopt;
        const int advance = known->second;
        m_measured.erase(known);
        return advance;
    }

    static Glyph enter(const DrawnGlyph& drawn)
    {
        if (drawn.ink.empty())
            return {};
        const SpriteFrame frame = GlyphAtlas::instance().add(drawn.ink);
        return {frame.texture, frame.rect, Rect(drawn.corner / kDensity, frame.rect.size / kDensity)};
    }

    std::string m_path;
    std::shared_ptr<OpenFile> m_file;
    int m_pixels;
    struct Ahead {
        std::future<std::optional<DrawnGlyph>> drawn;
        int changesOfScene = 0; ///< Since it was asked for.
    };
    /// Each is taken once, so that its picture is moved out rather than copied pixel by pixel.
    std::unordered_map<char32_t, Ahead> m_ahead;

    struct Measuring {
        std::u32string codes;
        std::shared_future<std::vector<int>> advances;
    };
    std::vector<Measuring> m_measuring;
    /// Measured ahead, and not yet asked for.
    std::unordered_map<char32_t, int> m_measured;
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
    forgetOldGlyphs();
    const auto [known, isNew] = m_glyphs.try_emplace(code);
    if (isNew && defersToFallback(code))
        known->second = m_fallback->glyph(code);
    else if (isNew && m_face)
        known->second = m_face->draw(code);
    return known->second;
}

void TrueTypeFont::prepare(std::u32string_view codes)
{
    if (!m_face)
        return;
    forgetOldGlyphs();
    for (const char32_t code : codes) {
        // A space shows nothing, and takes no time to find so.
        if (code == U' ' || m_glyphs.contains(code))
            continue;
        if (defersToFallback(code))
            m_fallback->prepare({&code, 1});
        else
            m_face->drawAhead(code);
    }
}

void TrueTypeFont::measureAhead(std::u32string_view codes)
{
    if (!m_face)
        return;
    std::u32string own;
    for (const char32_t code : codes) {
        if (m_advances.contains(code) || own.find(code) != own.npos || m_face->isMeasuredAhead(code))
            continue;
        if (defersToFallback(code))
            m_fallback->measureAhead({&code, 1});
        else
            own.push_back(code);
    }
    m_face->measureAhead(std::move(own));
}

void TrueTypeFont::forgetGlyphsDrawnInVain()
{
    if (m_face)
        m_face->forgetDrawnAheadInVain();
}

std::size_t TrueTypeFont::glyphsDrawnAhead() const
{
    return m_face ? m_face->drawnAhead() : 0;
}

void TrueTypeFont::forgetOldGlyphs()
{
    if (const int edition = GlyphAtlas::instance().edition(); std::exchange(m_atlasEdition, edition) != edition)
        m_glyphs.clear();
}

bool TrueTypeFont::defersToFallback(char32_t code) const
{
    return m_fallback && m_face && !m_face->has(code);
}

} // namespace engine
