#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Font;
class Image;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

/// The size of `text` as a label without dimensions shows it. The widths of its characters add up to a line's.
Size measureText(std::string_view text, std::string_view fontName, float fontSize);

/// UTF-8 text in one font and colour, anchored at its centre. Its content size follows the text at once.
///
/// The font's name decides its kind, so a layout may give either to any member: "font/tips.fnt" is a bitmap font,
/// "font/title.ttf" a font file of the package, and any other name the built-in font, which has Latin and Chinese.
class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 24;

    explicit Label(std::string_view text = {}, std::string_view fontName = {}, float fontSize = kDefaultFontSize);

    static Ref<Label> create(std::string_view text, std::string_view fontName, float fontSize = kDefaultFontSize);

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);

    const std::string& fontName() const { return m_fontName; }
    float fontSize() const { return m_fontSize; }
    /// A bitmap font has the size in which it was drawn, whatever `size` is.
    void setFont(std::string_view name, float size);
    void setFontName(std::string_view name) { setFont(name, m_fontSize); }
    void setFontSize(float size) { setFont(m_fontName, size); }
    bool hasBitmapFont() const;

    /// The box in which the text is wrapped and aligned; a side of 0 follows the text. Nothing is ever cut off: the
    /// content grows higher than the box when the text needs it.
    Size dimensions() const { return m_dimensions; }
    void setDimensions(Size dimensions);
    /// A text wider than this is drawn smaller, and the node's scale stays as it is. 0 is no limit.
    void setMaxWidth(float width);

    Align alignment() const { return m_alignment; }
    void setAlignment(Align alignment) { m_alignment = alignment; }
    VerticalAlign verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlign alignment) { m_verticalAlignment = alignment; }

    /// Puts a dark copy of the text behind it, `offset` points right and down. The copy is a child that may be moved.
    Node* setShadow(float offset);
    void removeShadow();
    /// The child that draws the shadow, with the label's opacity rather than its own; null without one.
    Node* shadow() const { return m_shadow.get(); }

    /// Enters the characters of the text in the glyph atlas now rather than at its first draw, which would then spend
    /// some twenty thousand instructions on each: for text laid out well before it shows.
    void enterGlyphs() const;

    /// The text in white, on a texture of the content size. Blank without a GL context.
    Ref<Texture> toTexture() const;
    /// Paints the text in white over a texture of the content size, as toTexture() does. Nothing without a GL context.
    void paintOnto(Texture& texture) const;
    /// The text in white, in memory, of the content size, taken from the glyphs' pictures and needing no GL context:
    /// for a text shown by so many nodes at once that a quad for each character would cost too much.
    Image toImage() const;

    /// Draws the text, and its shadow, as a picture or a few laid out on the glyph pages from the glyphs' own pixels,
    /// rather than as a quad for each character: for the fixed texts of a screen whose frames must be cheap. It looks
    /// as before. Each text that it has shown keeps its room on the pages until the glyph atlas starts over, so it does
    /// not suit a text that changes every second.
    void setDrawnWhole(bool whole);
    bool isDrawnWhole() const { return m_whole != nullptr; }

    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

protected:
    /// `color` is premultiplied.
    void drawText(Renderer& renderer, const Affine& toWorld, Color color) const;

private:
    class Shadow;
    struct Lines;
    /// A character's picture where the text puts it, in the label's space before the shrink.
    struct PlacedGlyph {
        /// Held by the font for as long as the glyph atlas keeps its edition, and by the atlas until the frame in which
        /// it starts over is painted.
        Texture* texture;
        Rect target;
        Rect source;
    };
    /// What the glyphs were placed for: they are placed again when any of it changes.
    struct Placement {
        std::uint64_t layout = 0; ///< Of the label's layouts, which count from 1.
        int edition = -1;
        Size size;
        Align alignment = Align::Left;
        VerticalAlign verticalAlignment = VerticalAlign::Top;

        bool operator==(const Placement&) const = default;
    };

    struct Whole;

    void layOut();
    /// Lays the white ink of `glyphs` over `image`, their rectangles taken from the text's space less `from` and times
    /// `scale` into the image's pixels, whose rows count down from `top`.
    static void inkOnto(Image& image, std::span<const PlacedGlyph> glyphs, float scale, Vec2 from, float top);
    /// What a draw of the text sends: its pictures if it is drawn whole, else its glyphs.
    const std::vector<PlacedGlyph>& drawnGlyphs() const;
    /// The pictures of a text drawn whole, each a run of its glyphs, made again as the glyphs are placed again.
    const std::vector<PlacedGlyph>& wholePictures() const;
    /// The glyphs as they are drawn now, placed again if the text, its box or the glyph atlas changed since the last
    /// draw: looking each character up again in every frame had cost most of what drawing the text cost the label.
    const std::vector<PlacedGlyph>& placedGlyphs() const;

    std::string m_text;
    std::string m_fontName;
    float m_fontSize;
    Size m_dimensions;
    float m_maxWidth = 0;
    Align m_alignment = Align::Left;
    VerticalAlign m_verticalAlignment = VerticalAlign::Top;

    std::shared_ptr<Font> m_font;
    std::shared_ptr<const Lines> m_lines;
    Weak<Node> m_shadow;
    std::uint64_t m_layouts = 0;
    mutable std::vector<PlacedGlyph> m_placed;
    mutable Placement m_placement;
    std::shared_ptr<Whole> m_whole; ///< Only for a text drawn whole.
};

} // namespace engine
