/*
 * Finds the talents of a card and builds their coloured descriptions. An index from card template
 * to table rows answers the level queries, and it has to be filled before they find anything.
 * Descriptions take another path: they are built from the row on first request, with placeholders
 * replaced and colour ranges measured, and are then kept by talent id.
 */
#include "Main/Model/CardInbornProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Utf8.h"

#include <cmath>

using namespace engine;
using ParamterStrUtil::substitute;

namespace {

constexpr std::uint32_t kHighlight = 0x00FF00;

/// A word of the description, and its colour.
using Highlight = std::pair<std::string, std::uint32_t>;

std::uint32_t colorOfCard(int templateId)
{
    constexpr std::array<std::uint32_t, 9> kColorByStar{0xFF8AC1, 0xE8DAC8, 0x18FA2E, 0x58CCF7, 0x9F32FD,
                                                        0xFF9731, 0xF92C79, 0xF92C79, 0xF92C79};
    const CardInfo* card = proxy<ConfigProxy>().cardInfo(templateId);
    if (!card) {
        logError("Error, not found card in config {}", templateId);
        return kHighlight;
    }
    // A star with no entry in the list falls back to the second colour.
    const auto* color = elementAt(kColorByStar, card->star);
    return color ? *color : kColorByStar[1];
}

bool isLinked(std::string_view name)
{
    // A name that begins with 0 stands for an unused link.
    return !name.starts_with('0');
}

/// A message lists all five links with commas between them. Only the commas between two names stay.
void fillInLinks(const qv_res::Inborn& talent, std::string& text, std::vector<Highlight>& highlights)
{
    const std::array<std::string_view, 5> names{talent.link1, talent.link2, talent.link3, talent.link4, talent.link5};
    for (std::size_t link = 0; link < names.size(); ++link) {
        const std::string placeholder = fmt::format("{{$link{}}}", link + 1);
        if (text.find(placeholder) == std::string::npos)
            continue;
        const std::string_view name = isLinked(names[link]) ? names[link] : "";
        const auto later = std::span(names).subspan(link + 1);
        // With the names A, 0, B, 0, 0 the first comma stays because B follows. The second goes
        // with its empty link, the third because nothing linked comes after B, and the fourth with
        // its empty link, which leaves "A,B". The fifth link has no comma after it to remove.
        const bool keepsComma = later.empty() || (!name.empty() && std::ranges::any_of(later, isLinked));
        if (!keepsComma)
            text = substitute(text, placeholder + tr("linkComma", "common"), name);
        // This still finds the placeholder where its comma stays or where the message has no comma
        // after it.
        text = substitute(text, placeholder, name);
        if (!name.empty())
            highlights.emplace_back(name, colorOfCard(talent.linkId[link]));
    }
}

CardInbornProxy::Description descriptionOf(const qv_res::Inborn& talent)
{
    std::string text = talent.msg;
    std::vector<Highlight> highlights;
    fillInLinks(talent, text, highlights);
    text = substitute(text, "{$param}", talent.paramString);
    if (text.find("{$value}") != std::string::npos) {
        // Truncating first stops the format from rounding up: 0.157 shows as 15%, not 16%.
        highlights.emplace_back(fmt::format("{:.0f}%", std::trunc(talent.value * 100)), kHighlight);
        text = substitute(text, "{$value}", highlights.back().first);
    }

    // Positions are measured only after every placeholder is filled, since a later replacement
    // would shift them. They count characters, not bytes, and the end is inclusive: a word of two
    // characters at position 3 gives 3 to 4.
    std::vector<FontDefination> ranges;
    for (const auto& [word, color] : highlights) {
        const std::size_t byte = text.find(word);
        if (byte == std::string::npos)
            continue;
        const auto start = static_cast<int>(utf8::length(text.substr(0, byte)));
        ranges.push_back({start, start + static_cast<int>(utf8::length(word)) - 1, color});
    }
    return {text, ranges};
}

} // namespace

void CardInbornProxy::initInbornMap()
{
    // Clearing first lets a repeated call rebuild the index without duplicates. The entries point
    // into the table, so its rows must outlive them.
    m_inbornsByCard.clear();
    for (const qv_res::Inborn& talent : configTable<qv_res::Inborn>())
        m_inbornsByCard.emplace(+talent.card, &talent);
}

std::vector<const qv_res::Inborn*> CardInbornProxy::getCardInborn(int templateId, int level) const
{
    std::vector<const qv_res::Inborn*> talents;
    // A multimap keeps entries with equal keys in the order of insertion, so the talents come out
    // in table order.
    for (auto [entry, end] = m_inbornsByCard.equal_range(templateId); entry != end; ++entry) {
        if (entry->second->level <= level)
            talents.push_back(entry->second);
    }
    return talents;
}

const qv_res::Inborn* CardInbornProxy::getCardInbornByLevel(int templateId, int fromLevel, int toLevel) const
{
    auto talents = getCardInborn(templateId, toLevel);
    // The starting level is excluded and the final one included. With talents at levels 1, 5 and
    // 10 in that order, a rise from 4 to 10 leaves the last two and returns the one at 10.
    std::erase_if(talents, [&](const qv_res::Inborn* talent) { return talent->level <= fromLevel; });
    return talents.empty() ? nullptr : talents.back();
}

Color CardInbornProxy::getInbornColor(const qv_res::Inborn& talent, const CardVO& card)
{
    constexpr Color kLocked{100, 100, 100};
    // The level is checked first, so a locked talent stays grey whatever the team is.
    if (card.m_level < talent.level)
        return kLocked;
    return proxy<TacticProxy>().isInbornActive(talent, &card) ? colors::Green : colors::White;
}

const CardInbornProxy::Description& CardInbornProxy::describe(int inbornId)
{
    // The function returns a reference, so the empty result has to outlive the call.
    static const Description none;
    if (const auto known = m_descCache.find(inbornId); known != m_descCache.end())
        return known->second;
    const auto* talent = configRow<qv_res::Inborn>(inbornId);
    // Both branches are lvalues, so no temporary is returned, and map entries stay in place when
    // others are added. An unknown id is not cached and is looked up again next time.
    return talent ? m_descCache[inbornId] = descriptionOf(*talent) : none;
}
