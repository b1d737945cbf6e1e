/*
 * Parses a script's description of a node and finds the nodes on stage that fit it. The
 * constructor reads the words into patterns, innermost first as written, and stores them outermost
 * first. findAll() then takes a fresh look at the stage and narrows a selection of indices pattern
 * by pattern, each within the matches of the one before. The helpers rely on selections being
 * ascending and on each sighting's end marking its subtree.
 */
#include "shell/play/Target.h"

#include <numeric>

namespace play {
namespace {

using Stage = std::vector<Sighting>;
/// Indices into the stage, ascending.
using Selection = std::vector<std::size_t>;

/// The nodes of the selection, and all within them.
Selection withDescendants(const Stage& stage, const Selection& selection)
{
    Selection all;
    // Starting past the last index taken keeps nested selections free of duplicates. For tops 1
    // and 2 with ends 4 and 3, the first gives 1, 2, 3 and the second would start at 4, so it adds
    // nothing.
    for (const auto top : selection)
        for (auto index = all.empty() ? top : std::max(top, all.back() + 1); index < stage[top].end; ++index)
            all.push_back(index);
    return all;
}

/// Labels that read exactly so hide those that merely contain the text, so "Buy" is the button and not the question.
Selection selectByText(const Stage& stage, const Selection& scope, std::string_view wanted)
{
    Selection exact;
    Selection partial;
    for (const auto index : scope) {
        const Sighting& seen = stage[index];
        const auto* text = textOf(*seen.node);
        if (text && seen.inSight && seen.node->displayedOpacity() > 0 && text->find(wanted) != std::string::npos)
            (*text == wanted ? exact : partial).push_back(index);
    }
    return exact.empty() ? partial : exact;
}

Selection select(const Stage& stage, Selection scope, const Word& word)
{
    if (word.quoted)
        return selectByText(stage, scope, word.text);
    std::erase_if(scope, [&](std::size_t index) {
        const engine::Node& node = *stage[index].node;
        return node.name() != word.text && classOf(node) != word.text && selectorOf(node) != word.text;
    });
    return scope;
}

// Keeps the candidates that are, or contain, a match for the held word. The search covers all
// candidates together, so a label reading exactly "Potion" in one rules out another that has only
// "Potion Pack".
Selection ancestorsOf(const Stage& stage, Selection candidates, const Word& held)
{
    const auto found = select(stage, withDescendants(stage, candidates), held);
    std::erase_if(candidates, [&](std::size_t top) {
        return std::ranges::none_of(found, [&](std::size_t index) { return index >= top && index < stage[top].end; });
    });
    return candidates;
}

/// Lists reuse their cells, so only the place on screen says which is the first.
Selection nthInReadingOrder(const Stage& stage, Selection matches, std::size_t ordinal)
{
    if (ordinal > matches.size())
        return {};
    // Higher centres come first, then those further left. Rounding puts nearly level nodes in one
    // row: centres (200, 100.2) and (50, 99.8) both round to 100, so the one at 50 is first.
    // Ordinals count from 1.
    std::ranges::stable_sort(matches, {}, [&](std::size_t index) {
        const auto center = stage[index].box.center();
        return std::pair(-std::round(center.y), center.x);
    });
    return {matches[ordinal - 1]};
}

} // namespace

Target::Target(Words& words)
{
    do {
        Pattern pattern{take(words, m_description.empty() ? "" : " in ")};
        if (words.accept("with"))
            pattern.holding = take(words, " with ");
        // Inserting at the front reverses the written order, so that findAll() can go from the
        // widest scope inwards.
        m_outermostFirst.insert(m_outermostFirst.begin(), pattern);
    } while (words.accept("in"));
}

Word Target::take(Words& words, std::string_view lead)
{
    // The description is rebuilt from the parsed words, with quotes and ordinal put back, as in
    // "Potion"[2].
    const Word& word = words.word("a class, member, selector or \"text\"");
    m_description += fmt::format("{0}{1}{2}{1}", lead, word.quoted ? "\"" : "", word.text);
    if (word.ordinal)
        m_description += fmt::format("[{}]", word.ordinal);
    return word;
}

std::vector<Sighting> Target::findAll() const
{
    const Stage stage = lookAround();
    Selection matches(stage.size());
    std::iota(matches.begin(), matches.end(), 0);
    // A scope includes the matches themselves, not just what lies below them. The held word is
    // applied before the ordinal, so the ordinal counts only nodes that hold it.
    for (const auto& [word, holding] : m_outermostFirst) {
        matches = select(stage, withDescendants(stage, matches), word);
        if (holding)
            matches = ancestorsOf(stage, matches, *holding);
        if (word.ordinal)
            matches = nthInReadingOrder(stage, matches, word.ordinal);
    }
    std::vector<Sighting> found;
    for (const auto index : matches)
        found.push_back(stage[index]);
    return found;
}

std::optional<Sighting> Target::find() const
{
    const auto found = findAll();
    // Stage order runs from back to front, so the last match is the one in front.
    return found.empty() ? std::nullopt : std::optional(found.back());
}

} // namespace play
