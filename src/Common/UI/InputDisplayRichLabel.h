#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

/// Shows what is typed into a hidden field: characters and faces, which are written "[/12]", wrapped at a width between
/// words, with a cursor that a touch can move.
///
/// The lines run downwards from the node's position, which is the top left corner of the first line, so that a
/// screen that puts it at the top of a box keeps what is typed inside the box however many lines it takes. Its
/// height is negative.
class InputDisplayRichLabel : public engine::Node {
public:
    InputDisplayRichLabel(float width, std::string_view fontName, float fontSize, float lineHeight);
    /// A line height of 0 is the font's own.
    static engine::Ref<InputDisplayRichLabel> create(float width, std::string_view fontName, float fontSize,
                                                     float lineHeight = 0);

    /// For what is inserted from now on.
    void setTextColor(engine::Color color) { m_textColor = color; }

    void setContent(std::string_view text);
    std::string getContent() const;
    /// These two work at the cursor.
    void insert(std::string_view text);
    void deleteBack();

    /// Show and hide the cursor.
    void startInput();
    void stopInput();
    /// Moves the cursor to the nearer side of the touched item, and otherwise to the end.
    void touchInsertPos(const engine::Touch& touch);

private:
    /// A character or a face.
    struct InputNode {
        std::string formatString;
        engine::Ref<engine::Node> display;
    };

    InputNode makeFirstItem(std::string_view text) const;
    void arrange();
    /// The index of the first item of each line: a line ends where a label's may, and inside a word only where the
    /// word is too long for a line of its own.
    std::vector<std::size_t> lineStarts() const;

    float m_maxWidth;
    std::string m_fontName;
    float m_fontSize;
    float m_lineHeight;
    engine::Color m_textColor;
    std::vector<InputNode> m_items;
    std::ptrdiff_t m_cursorIndex = 0; ///< How many items come before the cursor.
    engine::Ref<engine::Node> m_cursor;
};
