/*
 * Finds fonts by name and size, loading each once and sharing it from then on. A name that is no
 * font file's, or whose file failed to load, leads to the built-in font, which is kept under the
 * empty name. Outline fonts also get the built-in font of their size as they are made, so loading
 * one can call find() again.
 */
#include "engine/text/Font.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TrueTypeFont.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kBuiltInFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kSmallestSize = 1;
constexpr float kLargestSize = 250; // Its glyphs still fit on a page of the atlas.

bool isFontFileName(std::string_view name)
{
    return name.ends_with(".ttf") || name.ends_with(".ttc") || name.ends_with(".otf");
}

} // namespace

void measurePrintableAhead(Font& font)
{
    static const std::u32string printable = [] {
        std::u32string codes;
        for (char32_t code = U' '; code <= U'~'; ++code)
            codes.push_back(code);
        return codes;
    }();
    font.measureAhead(printable);
}

std::shared_ptr<Font> FontCache::find(std::string_view name, float size)
{
    if (!(isBitmapFontName(name) || isFontFileName(name)) || m_unusable.contains(name))
        name = {};
    // NaN passes through clamp() unchanged and would break the order of the map's keys, so it is
    // caught first.
    size = std::isnan(size) ? kSmallestSize : std::clamp(size, kSmallestSize, kLargestSize);

    auto sizes = m_fonts.find(name);
    if (sizes == m_fonts.end())
        sizes = m_fonts.try_emplace(std::string(name)).first;
    // Stays valid while load() calls find() and adds other entries, since a std::map does not move
    // its elements.
    std::shared_ptr<Font>& font = sizes->second[size];
    if (!font)
        font = load(name, size);
    if (font)
        return font;
    // From now on the name gives the built-in font at every size, without another try at the file,
    // until clear(). The call below ends there, as load() never gives null for the empty name.
    m_unusable.emplace(name);
    return find({}, size);
}

void FontCache::clear()
{
    m_fonts.clear();
    m_unusable.clear();
    GlyphAtlas::instance().clear();
}

void FontCache::forgetOldGlyphs()
{
    // A failed load leaves a null entry behind, hence the check.
    for (const auto& [name, sizes] : m_fonts)
        for (const auto& [size, font] : sizes)
            if (font)
                font->forgetOldGlyphs();
}

void FontCache::forgetGlyphsDrawnInVain()
{
    for (const auto& [name, sizes] : m_fonts)
        for (const auto& [size, font] : sizes)
            if (font)
                font->forgetGlyphsDrawnInVain();
}

std::shared_ptr<Font> FontCache::load(std::string_view name, float size)
{
    // The built-in font gets no other font behind it, which also ends the recursion through
    // find().
    if (name.empty())
        return std::make_shared<TrueTypeFont>(kBuiltInFontFile, size, nullptr);

    const std::optional<std::string> path = FileSystem::instance().find(name);
    if (!path) {
        logMissing("font", name);
        return nullptr;
    }
    if (isBitmapFontName(name))
        return BitmapFont::load(name);
    const auto font = std::make_shared<TrueTypeFont>(*path, size, find({}, size));
    return font->isReadable() ? font : nullptr;
}

} // namespace engine
