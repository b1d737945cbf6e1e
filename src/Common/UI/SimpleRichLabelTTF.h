#pragma once

#include "Common/Util/TaggedText.h"
#include "engine/text/Label.h"

#include <span>

/// The colour of the first range that covers the index.
engine::Color colorAt(std::span<const FontDefination> ranges, int index, engine::Color fallback);

/// Text in several colours that wraps, at any character, at a fixed width.
///
/// It is anchored at its top left corner and is as high as its lines. Mind that the *first* line lies at the bottom
/// of that box, and further lines hang below it; placeTopLeft() makes up for that.
class SimpleRichLabelTTF : public engine::Node {
public:
    SimpleRichLabelTTF(float width, std::string_view fontName, float fontSize, float lineHeight, engine::Align align);
    /// A line height of 0 is the font's own. The lines are aligned as one block, by the widest.
    static engine::Ref<SimpleRichLabelTTF> create(float width, std::string_view fontName, float fontSize,
                                                  float lineHeight = 0, engine::Align align = engine::Align::Left);

    static TaggedText parseTag(std::string_view text) { return TaggedText::parse(text); }

    /// For the characters in no range. It shows from the next fill on.
    void setDefaultColor(engine::Color color) { m_defaultColor = color; }
    void initWithTagString(std::string_view text);
    /// Here the ranges count characters.
    void initWithString(std::string_view text, std::span<const FontDefination> ranges = {});

    /// What is shown, without tags.
    const std::string& text() const { return m_text; }
    engine::Color getColor(int index) const { return colorAt(m_ranges, index, m_defaultColor); }
    /// Moves the filled label so that its first line starts at this point of the parent.
    void placeTopLeft(engine::Vec2 point);

private:
    enum class IndexBy { Byte, Character };

    void fill(TaggedText text, IndexBy unit);
    void addRun(std::string_view text, engine::Color color, engine::Vec2 start);
    void alignBlock(float widest);

    float m_width;
    std::string m_fontName;
    float m_fontSize;
    float m_lineHeight;
    engine::Align m_align;
    engine::Color m_defaultColor;
    std::string m_text;
    std::vector<FontDefination> m_ranges;
    engine::Ref<engine::Node> m_container;
};

/// A text drawn once into a texture, with the place of each of its characters. What the GPU holds of it goes with the
/// GL context, and so it is drawn again in the next.
class LabelTextureFrame : public engine::Object {
public:
    LabelTextureFrame(std::string_view text, std::string_view fontName, float fontSize);

    /// Null for an empty text.
    engine::Texture* getTexture() const { return m_texture; }
    /// Before the texture is drawn: paints the text onto it again if the GL context in which it was painted is gone.
    void repaintIfLost();
    /// Empty for an index beyond the text.
    engine::Rect getTextRect(int index) const;
    /// From one character to another; empty also if they are on different lines.
    engine::Rect getTextRect(int first, int last) const;

private:
    engine::Ref<engine::Label> m_label;
    engine::Ref<engine::Texture> m_texture;
    int m_context = 0; ///< In which the text was painted last; 0 if there was none.
    std::vector<engine::Rect> m_rects;
};
