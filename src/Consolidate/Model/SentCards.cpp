#include "Consolidate/Model/SentCards.h"

#include "Consolidate/Model/ConsolidataProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"

#include <algorithm>

namespace {

/// A request that was this old when the next one left has been lost.
constexpr std::int64_t kLostAfterMs = 10'000;

} // namespace

void SentCards::remember(Ids cards)
{
    const std::int64_t now = engine::Clock::instance().steadyMs();
    std::erase_if(m_requests, [now](const Request& request) { return now - request.sentMs > kLostAfterMs; });
    m_requests.push_back({std::move(cards), now});
}

SentCards::Ids SentCards::takeOldest()
{
    if (m_requests.empty())
        return {};
    Ids cards = std::move(m_requests.front().cards);
    m_requests.pop_front();
    return cards;
}

void SentCards::consume()
{
    const Ids gone = takeOldest();
    const auto isGone = [&](std::uint64_t id) { return std::ranges::count(gone, id) > 0; };
    for (const std::uint64_t id : gone)
        proxy<PlayerProxy>().removeCard(id);

    auto& model = proxy<ConsolidataProxy>();
    for (auto* list : {&model.m_browseCards, &model.m_candidateCards, &model.m_materialCards})
        std::erase_if(*list, [&](const CardVO* card) { return isGone(card->m_cardId); });
    if (model.m_selectedCard && isGone(model.m_selectedCard->m_cardId))
        model.clearSelectedCardVo();
    model.recalcSelectedIndex();

    // A second try with one of these cards cannot succeed too.
    std::erase_if(m_requests, [&](const Request& request) { return std::ranges::any_of(request.cards, isGone); });
}
