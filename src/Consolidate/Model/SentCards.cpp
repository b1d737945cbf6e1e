#include "Consolidate/Model/SentCards.h"

#include "Consolidate/Model/ConsolidataProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"

#include <algorithm>

namespace {

void letGo(const SentCards::Ids& gone)
{
    const auto isGone = [&](const CardVO* card) { return std::ranges::count(gone, card->m_cardId) > 0; };
    for (const std::uint64_t id : gone)
        proxy<PlayerProxy>().removeCard(id);

    auto& model = proxy<ConsolidataProxy>();
    for (auto* list : {&model.m_browseCards, &model.m_candidateCards, &model.m_materialCards})
        std::erase_if(*list, isGone);
    if (model.m_selectedCard && isGone(model.m_selectedCard))
        model.clearSelectedCardVo();
    model.recalcSelectedIndex();
}

} // namespace

void SentCards::remember(const Ids& cards)
{
    if (m_unanswered++ == 0)
        m_earlier.clear();
    else
        m_earlier.insert(m_earlier.end(), m_latest.begin(), m_latest.end());
    m_latest = cards;
}

void SentCards::keep()
{
    if (std::exchange(m_unanswered, 0) != 1)
        askServer();
}

void SentCards::consume()
{
    if (std::exchange(m_unanswered, 0) == 1)
        letGo(m_latest);
    else
        askServer();
}

void SentCards::askServer()
{
    // A card that the player has since put to use is held elsewhere, so it must stay the same object.
    const Ids spare = CardRules::idsOf(CardRules::spareCards(proxy<ConsolidataProxy>().m_selectedCard));
    std::erase_if(m_earlier, [&](std::uint64_t id) { return std::ranges::count(spare, id) == 0; });
    letGo(m_earlier);
    letGo(m_latest);

    // The server answers in order, so its list shows the outcome of every request so far.
    proxy<PlayerProxy>().askForCards(0);
}
