/*
 * Sorts card lists by a numbered rule. Most comparators turn each card into a key of four
 * integers, which arrays compare from the first element on; the two rules that take lower levels
 * first compare the fields directly. `sortCardList` uses the rule as an index into `kComparators`,
 * so that table and the enum must keep the same order.
 */
#include "Consolidate/Model/SortCardUtil.h"

#include "Consolidate/Model/CardRules.h"

#include <algorithm>

namespace {

/// Smaller keys come first.
using SortKey = std::array<int, 4>;

// Keys sort upwards, so a field is negated where more should come first: 5 stars give -5, which
// precedes -4. `!leads` is 0 for a leading card and 1 for the rest, and outweighs all that
// follows.
SortKey bestFirst(const CardVO* card, bool leads = false)
{
    return {!leads, -card->m_star, card->m_pttId, -card->m_level};
}

// The level stays negated here, so of two equal cards the higher level still comes first.
SortKey worstFirst(const CardVO* card, bool leads = false)
{
    return {!leads, card->m_star, card->m_pttId, -card->m_level};
}

SortKey foodFirst(const CardVO* card)
{
    // Cards made for feeding share a key of zeros. The others start with 1 and follow them, and
    // the stable sort keeps the feeding cards in their earlier order.
    return CardRules::isMadeForFeeding(*card) ? SortKey{} : worstFirst(card);
}

bool isReadyToEvolve(const CardVO* card)
{
    return !card->m_lacksLevel && !card->m_lacksMaterial;
}

/// By `SortRule`.
constexpr std::array kComparators{sortCardItemFun,
                                  sortCardItemFunComposeAsc,
                                  sortCardItemFunSimpleComposeAsc,
                                  sortCardItemFunSellAsc,
                                  sortCardItemFunSellStoneAsc,
                                  sortCardItemFunComposeDesc,
                                  sortCardItemFunUpgradeDesc,
                                  sortCardItemFunDesc,
                                  sortCardItemFunProtect,
                                  sortCardItemFunAscLevel,
                                  sortCardItemFunDetailedComposeAsc};

// One template serves lists of owning references and of plain pointers, as both convert to what
// the comparators take.
template <class Pointer>
void sortBy(std::vector<Pointer>& cards, SortRule rule)
{
    // `std::ssize` is signed, so a negative rule is compared as such and rejected.
    if (rule >= 0 && rule < std::ssize(kComparators))
        std::stable_sort(cards.begin(), cards.end(), kComparators[rule]);
}

} // namespace

bool sortCardItemFun(const CardVO* a, const CardVO* b)
{
    return bestFirst(a) < bestFirst(b);
}

bool sortCardItemFunComposeAsc(const CardVO* a, const CardVO* b)
{
    return foodFirst(a) < foodFirst(b);
}

bool sortCardItemFunSimpleComposeAsc(const CardVO* a, const CardVO* b)
{
    return worstFirst(a) < worstFirst(b);
}

bool sortCardItemFunSellAsc(const CardVO* a, const CardVO* b)
{
    return worstFirst(a, a->m_pttId == CardRules::kSilverCard) < worstFirst(b, b->m_pttId == CardRules::kSilverCard);
}

bool sortCardItemFunSellStoneAsc(const CardVO* a, const CardVO* b)
{
    return worstFirst(a, a->m_pttId == CardRules::kStoneCard) < worstFirst(b, b->m_pttId == CardRules::kStoneCard);
}

bool sortCardItemFunComposeDesc(const CardVO* a, const CardVO* b)
{
    return bestFirst(a, a->m_isInTeam) < bestFirst(b, b->m_isInTeam);
}

bool sortCardItemFunUpgradeDesc(const CardVO* a, const CardVO* b)
{
    return bestFirst(a, isReadyToEvolve(a)) < bestFirst(b, isReadyToEvolve(b));
}

bool sortCardItemFunDesc(const CardVO* a, const CardVO* b)
{
    return sortCardItemFun(a, b);
}

bool sortCardItemFunProtect(const CardVO* a, const CardVO* b)
{
    return bestFirst(a, a->m_isProtected) < bestFirst(b, b->m_isProtected);
}

bool sortCardItemFunAscLevel(const CardVO* a, const CardVO* b)
{
    // Both fields ascend, unlike in the keys above, where a higher level comes first.
    return std::tie(a->m_star, a->m_level) < std::tie(b->m_star, b->m_level);
}

bool sortCardItemFunDetailedComposeAsc(const CardVO* a, const CardVO* b)
{
    return std::tie(a->m_star, a->m_level, a->m_pttId) < std::tie(b->m_star, b->m_level, b->m_pttId);
}

void SortCardUtil::sortCardList(std::vector<engine::Ref<CardVO>>& cards, SortRule rule)
{
    sortBy(cards, rule);
}

void SortCardUtil::sortCardList(std::vector<CardVO*>& cards, SortRule rule)
{
    sortBy(cards, rule);
}
