#pragma once

#include "engine/text/Font.h"

#include <unordered_map>

namespace engine {

/// A font whose glyphs are cut from one picture. A character that it lacks takes no room.
///
/// Its description is a text file beside the picture. Offsets are in pixels, right and down from the top of the line;
/// other lines and keys are ignored.
///
///     common lineHeight=40
///     page file="digits.png"
///     char id=48 x=0 y=0 width=22 height=36 xoffset=1 yoffset=2 xadvance=24
class BitmapFont : public Font {
public:
    /// A damaged description or a missing picture gives a log line and null.
    static std::shared_ptr<BitmapFont> load(std::string_view file);

    float lineHeight() const override { return m_lineHeight; }
    float advance(char32_t code) override { return character(code).advance; }
    const Glyph& glyph(char32_t code) override { return character(code).glyph; }

private:
    struct Character {
        Glyph glyph;
        float advance = 0;
    };

    bool addCharacter(std::string_view line, Texture* picture);
    const Character& character(char32_t code) const;

    float m_lineHeight = 0;
    std::unordered_map<char32_t, Character> m_characters;
};

} // namespace engine
