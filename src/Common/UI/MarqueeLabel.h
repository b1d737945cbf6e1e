#pragma once

#include "Common/UI/SimpleRichLabelTTF.h"

#include <deque>

namespace engine {
class Sprite;
}

/// A news ticker. It types a message into a strip, slides the line so that the newest character stays in sight, waits
/// two seconds and fetches the next. It starts when it first enters the stage, goes on where it was when it enters
/// again, and clips to its content size.
class MarqueeLabel : public engine::Node {
public:
    MarqueeLabel();

    /// Gives the strip its size.
    void initLabel(engine::Size size) { setContentSize(size); }
    void setFontSize(float size) { m_fontSize = size; }

    /// The message may hold colour tags, and begin with a heading between two "/p", which shows at once, in green.
    void initLabelStr(std::string_view message);
    void clearAllLabels();
    /// Goes on to the next message of the lamp queue.
    virtual void nextTestStr();

    /// The part of the message that has been typed, without heading and tags.
    std::string_view typedText() const { return std::string_view(m_body.plain).substr(0, m_typedBytes); }
    engine::Color getColor(int byteOffset) const { return colorAt(m_body.ranges, byteOffset, engine::colors::White); }

    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    void showHeading(int length);
    void typeNext();
    engine::Ref<engine::Sprite> append(const engine::Rect& rect, engine::Color color);
    /// Joins the characters whose animations have ended to the run of one colour before them, one picture for the run:
    /// a message would otherwise show as many quads as it has characters.
    void settle();

    float m_fontSize = engine::Label::kDefaultFontSize;
    TaggedText m_body;
    engine::Ref<LabelTextureFrame> m_frame;
    engine::Ref<engine::Node> m_line;
    std::size_t m_typedBytes = 0;
    int m_nextCharacter = 0; ///< In the frame, so the heading counts.
    float m_lineEnd = 0;
    /// A character typed, from where it begins on the line, as long as its animation runs.
    struct Typed {
        engine::Ref<engine::Sprite> sprite;
        int character = 0; ///< In the frame.
        float left = 0;
    };
    std::deque<Typed> m_settling;
    /// The latest run of settled characters, and where it begins on the line.
    Typed m_run;
    int m_runLast = -1;
};
