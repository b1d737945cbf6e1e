#pragma once

#include "engine/text/Font.h"

#include <unordered_map>

namespace engine {

/// An outline font, whose glyphs enter the atlas when they are first drawn. Those that a label prepares are drawn
/// ahead on a thread of their own, and enter the atlas when drawn, in the same order as any other. Characters can be
/// measured ahead on that thread too.
class TrueTypeFont : public Font {
public:
    /// `fallback` supplies the characters that the file lacks.
    TrueTypeFont(const std::string& path, float size, std::shared_ptr<Font> fallback);
    ~TrueTypeFont() override;

    /// False, after a log line, if the file is no font. All its characters are then blank.
    bool isReadable() const { return m_face != nullptr; }

    float lineHeight() const override { return m_lineHeight; }
    float advance(char32_t code) override;
    const Glyph& glyph(char32_t code) override;
    void prepare(std::u32string_view codes) override;
    void measureAhead(std::u32string_view codes) override;
    void forgetOldGlyphs() override;
    void forgetGlyphsDrawnInVain() override;
    /// Those drawn ahead that nothing has drawn yet.
    std::size_t glyphsDrawnAhead() const;

private:
    class Face;

    bool defersToFallback(char32_t code) const;

    std::unique_ptr<Face> m_face;
    std::shared_ptr<Font> m_fallback;
    float m_lineHeight;
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    int m_atlasEdition = 0;
};

} // namespace engine
