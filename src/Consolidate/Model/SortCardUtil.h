#pragma once

#include "Main/Model/CardVO.h"

/// The orders of card lists. "Best first" is more stars, then the lower template id, then the higher level; "worst
/// first" differs only in taking fewer stars first.
enum SortRule : int {
    SORT_DEFAULT,              ///< Best first.
    SORT_COMPOSE_ASC,          ///< Cards made for feeding, then worst first.
    SORT_SIMPLE_COMPOSE_ASC,   ///< Worst first.
    SORT_SELL_ASC,             ///< Cards made for selling, then worst first.
    SORT_SELL_STONE_ASC,       ///< Cards made for exchanging, then worst first.
    SORT_COMPOSE_DESC,         ///< The team, then best first.
    SORT_UPGRADE_DESC,         ///< Cards ready to evolve, then best first.
    SORT_DESC,                 ///< Best first.
    SORT_PROTECT,              ///< Protected cards, then best first.
    SORT_ASC_LEVEL,            ///< Fewer stars, then the lower level.
    SORT_DETAILED_COMPOSE_ASC, ///< Fewer stars, then the lower level, then the lower template id.
};

// The rules' comparators, in the same order. Each is true if `a` comes before `b`.
bool sortCardItemFun(const CardVO* a, const CardVO* b);
bool sortCardItemFunComposeAsc(const CardVO* a, const CardVO* b);
bool sortCardItemFunSimpleComposeAsc(const CardVO* a, const CardVO* b);
bool sortCardItemFunSellAsc(const CardVO* a, const CardVO* b);
bool sortCardItemFunSellStoneAsc(const CardVO* a, const CardVO* b);
bool sortCardItemFunComposeDesc(const CardVO* a, const CardVO* b);
bool sortCardItemFunUpgradeDesc(const CardVO* a, const CardVO* b);
bool sortCardItemFunDesc(const CardVO* a, const CardVO* b);
bool sortCardItemFunProtect(const CardVO* a, const CardVO* b);
bool sortCardItemFunAscLevel(const CardVO* a, const CardVO* b);
bool sortCardItemFunDetailedComposeAsc(const CardVO* a, const CardVO* b);

namespace SortCardUtil {

/// Cards that a rule does not tell apart keep their order. An unknown rule changes nothing.
void sortCardList(std::vector<engine::Ref<CardVO>>& cards, SortRule rule);
void sortCardList(std::vector<CardVO*>& cards, SortRule rule);

} // namespace SortCardUtil
