#pragma once

// A chat's text on one label's line, drawn as the chats draw it: emoji as pictures, at the label's size and in its
// colour. The label's own text is emptied; the line is a child of it.

#include <string_view>

namespace engine {
class Label;
}

/// Cuts the rest of an emoji's tag that a cut to a length has split, so that no "[/1" shows.
std::string_view withoutSplitTag(std::string_view text);

/// Draws the whole text, however long.
void showRichLine(engine::Label& label, std::string_view text);

/// Draws as much of the text as the label's width holds, cut between characters and never inside an emoji's tag,
/// and marked as cut. The label must be limited in width, as for `showOnOneLine`.
void showRichOnOneLine(engine::Label& label, std::string_view text);
