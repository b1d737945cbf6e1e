#include "Consolidate/Model/SortCardUtil.h"

#include "Consolidate/Model/CardRules.h"

#include <algorithm>

namespace {

/// Smaller keys come first.
using SortKey = std::array<int, 4>;

SortKey bestFirst(const CardVO& card, bool leads = false)
{
    return {!leads, -card.m_star, card.m_pttId, -card.m_level};
}

SortKey worstFirst(const CardVO& card, bool leads = false)
{
    return {!leads, card.m_star, card.m_pttId, -card.m_level};
}

SortKey keyOf(const CardVO& card, SortRule rule)
{
    switch (rule) {
    case SORT_DEFAULT:
    case SORT_DESC: return bestFirst(card);
    case SORT_COMPOSE_ASC: return CardRules::isMadeForFeeding(card) ? SortKey{} : worstFirst(card);
    case SORT_SIMPLE_COMPOSE_ASC: return worstFirst(card);
    case SORT_SELL_ASC: return worstFirst(card, card.m_pttId == CardRules::kSilverCard);
    case SORT_SELL_STONE_ASC: return worstFirst(card, card.m_pttId == CardRules::kStoneCard);
    case SORT_COMPOSE_DESC: return bestFirst(card, card.m_isInTeam);
    case SORT_UPGRADE_DESC: return bestFirst(card, !card.m_lacksLevel && !card.m_lacksMaterial);
    case SORT_PROTECT: return bestFirst(card, card.m_isProtected);
    case SORT_ASC_LEVEL: return {card.m_star, card.m_level};
    case SORT_DETAILED_COMPOSE_ASC: return {card.m_star, card.m_level, card.m_pttId};
    }
    return {};
}

template <class Pointer>
void sortBy(std::vector<Pointer>& cards, SortRule rule)
{
    std::stable_sort(cards.begin(), cards.end(),
                     [rule](const Pointer& a, const Pointer& b) { return keyOf(*a, rule) < keyOf(*b, rule); });
}

} // namespace

void SortCardUtil::sortCardList(std::vector<engine::Ref<CardVO>>& cards, SortRule rule)
{
    sortBy(cards, rule);
}

void SortCardUtil::sortCardList(std::vector<CardVO*>& cards, SortRule rule)
{
    sortBy(cards, rule);
}
