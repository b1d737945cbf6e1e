#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// The picture of one character.
struct Glyph {
    Ref<Texture> texture; ///< Null if there is nothing to draw.
    Rect source;          ///< In the texture's pixels, from its top left corner.
    Rect box;             ///< In points, y up, from the pen, which runs along the top of the line.
};

/// One typeface at one size. There is no kerning, so a character is as wide alone as within a line.
class Font {
public:
    virtual ~Font() = default;

    virtual float lineHeight() const = 0;
    /// How far the pen moves. Cheap: it draws nothing.
    virtual float advance(char32_t code) = 0;
    /// The reference is good until the next call on any font.
    virtual const Glyph& glyph(char32_t code) = 0;
    /// Says which characters are about to be drawn, so that a font may draw them ahead where that does not hold up
    /// the engine's thread. glyph() then waits for them at most.
    virtual void prepare(std::u32string_view codes) { (void)codes; }
    /// Says which characters are likely to be measured before long, so that a font may measure them ahead where that
    /// does not hold up the engine's thread. advance() then waits for them at most.
    virtual void measureAhead(std::u32string_view codes) { (void)codes; }
    /// Lets go of the pictures of its glyphs if the glyph atlas has started over since they were drawn.
    virtual void forgetOldGlyphs() {}
    /// Lets go of the glyphs that it drew ahead before the last change of scene but one and that nothing has drawn
    /// since, for labels that were never shown.
    virtual void forgetGlyphsDrawnInVain() {}
};

/// Has the font measure ahead the characters of ASCII that print, of which most of what it shows is made.
void measurePrintableAhead(Font& font);

inline bool isBitmapFontName(std::string_view name)
{
    return name.ends_with(".fnt");
}

/// Shares fonts by name and size; Label.h says what the names mean.
class FontCache : public Singleton<FontCache> {
public:
    /// Never null: a font file that is missing or damaged is logged, and the built-in font stands in for it.
    std::shared_ptr<Font> find(std::string_view name, float size);
    /// Forgets all fonts and glyph pictures; a label keeps its font.
    void clear();
    /// Has every font let go of the glyphs of an atlas that has started over since. A font does so itself when it is
    /// next drawn with, but one that nothing draws with any more would keep the pages of that atlas for good. For the
    /// director, at a change of scene, which no font is drawing through.
    void forgetOldGlyphs();
    /// Has every font let go of the glyphs that it drew ahead for labels that two changes of scene have not shown.
    /// For the director, at a change of scene.
    void forgetGlyphsDrawnInVain();

private:
    /// Null, with a log line, if the file is missing or damaged.
    std::shared_ptr<Font> load(std::string_view name, float size);

    std::map<std::string, std::map<float, std::shared_ptr<Font>>, std::less<>> m_fonts;
    std::set<std::string, std::less<>> m_unusable;
};

} // namespace engine
