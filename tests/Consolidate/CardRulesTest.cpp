/*
 * Checks the card rules on made-up values, with no screen behind them. Eight cards are sorted by
 * one rule after another and read back as a string of their one-letter names. The evolution tests
 * turn what the player has into a plan, and then hand that plan on to get the card's new
 * statistics.
 */
#include "Consolidate/Model/CardRules.h"

#include "Consolidate/Model/SortCardUtil.h"

#include <gmock/gmock.h>

namespace {

TEST(CardSorting, EachRuleGivesItsOrder)
{
    struct Row {
        char name;
        int templateId, star, level;
    };
    CardRules::Cards cards;
    for (const Row row : {Row{'a', 900, 3, 1},
                          {'b', 800, 3, 5},
                          {'c', 800, 3, 9},
                          {'d', 700, 1, 2},
                          {'e', 21, 4, 1},
                          {'f', 22, 2, 1},
                          {'g', 23, 5, 1},
                          {'h', 20, 2, 3}}) {
        CardVO& card = *cards.emplace_back(engine::make<CardVO>());
        card.m_name = {row.name};
        card.m_pttId = row.templateId;
        card.m_star = row.star;
        card.m_level = row.level;
        // Only d is in the team and only a is protected. Only f lacks neither level nor material,
        // since b has the level but not the material.
        card.m_isInTeam = row.name == 'd';
        card.m_isProtected = row.name == 'a';
        card.m_lacksLevel = row.name != 'f' && row.name != 'b';
        card.m_lacksMaterial = row.name == 'b';
    }

    // The default order runs from five stars down to one, and c, b and a, with three stars each,
    // follow by level: 9, 5, 1. SORT_COMPOSE_DESC puts d before that order, SORT_PROTECT puts a,
    // and SORT_UPGRADE_DESC puts f. Rule 11 leaves the cards as they were built.
    const std::pair<int, std::string_view> orders[] = {{SORT_DEFAULT, "gecbahfd"},
                                                       {SORT_COMPOSE_ASC, "ehdfcbag"},
                                                       {SORT_SIMPLE_COMPOSE_ASC, "dhfcbaeg"},
                                                       {SORT_SELL_ASC, "fdhcbaeg"},
                                                       {SORT_SELL_STONE_ASC, "gdhfcbae"},
                                                       {SORT_COMPOSE_DESC, "dgecbahf"},
                                                       {SORT_UPGRADE_DESC, "fgecbahd"},
                                                       {SORT_DESC, "gecbahfd"},
                                                       {SORT_PROTECT, "agecbhfd"},
                                                       {SORT_ASC_LEVEL, "dfhabceg"},
                                                       {SORT_DETAILED_COMPOSE_ASC, "dfhabceg"},
                                                       {11, "abcdefgh"}};
    for (const auto& [rule, expected] : orders) {
        CardRules::Cards sorted = cards;
        SortCardUtil::sortCardList(sorted, static_cast<SortRule>(rule));
        std::string names;
        for (const CardVO* card : sorted)
            names += card->m_name;
        EXPECT_EQ(names, expected) << "rule " << rule;
    }
}

// A material counts for cost / (growth + 1) chips, such as 30 / 3 = 10. Two of them and 4 owned
// chips make a share of 2 * 10 + 4 = 24 out of 30. With 5 chips in the card, 5 owned ones spare
// the third material; 4 would leave a gap, so three materials go and no chips.
TEST(Evolution, TakesTheCardsThatFitAndTopsUpWithChips)
{
    // Means: growth, cost, chips in the card, chips owned, materials. Plan: materials, needed, sent, completes, share.
    const std::pair<EvolutionMeans, EvolutionPlan> cases[] = {
        {{0, 10, 0, 0, 1}, {1, 0, 0, true, 0}},    {{2, 30, 0, 0, 3}, {3, 0, 0, true, 0}},
        {{2, 30, 0, 50, 2}, {2, 10, 10, true, 0}}, {{2, 30, 0, 4, 2}, {2, 10, 4, false, 24}},
        {{2, 30, 5, 5, 3}, {2, 5, 5, true, 0}},    {{2, 30, 5, 4, 3}, {3, 0, 0, true, 0}},
        {{3, 40, 0, 5, 2}, {2, 20, 5, false, 25}}, {{2, 30, 25, 0, 3}, {1, 0, 0, true, 0}},
        {{1, 20, 0, 99, 0}, {0, 0, 0, true, 0}},   {{1, 0, 0, 0, 1}, {1, 0, 0, true, 0}}};
    for (int row = 0; const auto& [means, plan] : cases)
        EXPECT_EQ(CardRules::planWithCards(means), plan) << "row " << row++;
}

TEST(Evolution, ChipsAloneBuyTheirShareOfTheGain)
{
    const CardRules::Stats now{100, 50, 20, 10}, grown{160, 80, 20, 11};
    const EvolutionMeans few{.cost = 40, .cardChips = 10, .ownedChips = 10};
    const EvolutionPlan partial = CardRules::planWithSoulChips(few);
    EXPECT_EQ(partial, (EvolutionPlan{0, 30, 10, false, 10}));
    // The 10 chips sent are a third of the 30 still missing, so health gains 60 / 3 = 20 and
    // attack 30 / 3 = 10. A third of the last statistic's single point rounds down to nothing.
    EXPECT_THAT(CardRules::evolvedStats(now, grown, few, partial), testing::ElementsAre(120, 60, 20, 10));

    const EvolutionMeans plenty{.cost = 40, .cardChips = 10, .ownedChips = 99};
    // Only the missing 40 - 10 = 30 are sent, however many are owned.
    EXPECT_EQ(CardRules::planWithSoulChips(plenty).chipsSent, 30);
    EXPECT_EQ(CardRules::evolvedStats(now, grown, plenty, CardRules::planWithSoulChips(plenty)), grown);
}

} // namespace
