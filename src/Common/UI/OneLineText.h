#pragma once

#include <string_view>

namespace engine {
class Label;
}

/// Shows as much of `text` as the label's one line holds at its own font size, cut between characters and marked as
/// cut, then `kept` whole, rather than the whole drawn too small to read. The label must be limited in width: it keeps
/// that width and would draw a longer text smaller.
///
///     showOnOneLine(*m_nameLabel, "Percival Larkspur", "(Wei)");   // "Percival Lar...(Wei)"
void showOnOneLine(engine::Label& label, std::string_view text, std::string_view kept = {});
