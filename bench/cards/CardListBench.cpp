/*
 * Times opening, sorting and paging the card list of a player with a thousand cards. The
 * benchmarks share one GameBench, so the cards are handed out by whichever runs first and stay for
 * the others.
 */
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Consolidate/View/CardListLayer.h"
#include "support/GameBench.h"

namespace {

GameBench& gameWith1000Cards()
{
    constexpr std::array kTemplates{1001, 1014, 2017, 3342, 1050, 2001, 3010};
    GameBench& game = GameBench::instance();
    // Starts at the number already owned, so a later call adds nothing. Index 13, for example,
    // gives template 3010 (13 % 7 = 6) at level 4.
    for (std::size_t i = proxy<PlayerProxy>().cards().size(); i < 1000; ++i)
        game.giveCard(kTemplates[i % kTemplates.size()], static_cast<int>(1 + i % 10));
    return game;
}

/// Includes the frame in which the list comes on stage, but not its drawing.
CardListLayer* openList(GameBench& game)
{
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARDLIST);
    game.run(1.f / 60);
    return game.find<CardListLayer>();
}

void OpenListOf1000Cards(benchmark::State& state)
{
    GameBench& game = gameWith1000Cards();
    for (auto _ : state)
        if (!openList(game))
            state.SkipWithError("the list does not open");
}
BENCHMARK(OpenListOf1000Cards)->Unit(benchmark::kMillisecond);

void Sort1000Cards(benchmark::State& state)
{
    gameWith1000Cards();
    for (auto _ : state) {
        // A fresh copy per iteration keeps the sort from meeting cards it has already ordered; the
        // copying is part of the time.
        auto cards = proxy<PlayerProxy>().cards();
        SortCardUtil::sortCardList(cards, SORT_DEFAULT);
    }
}
BENCHMARK(Sort1000Cards)->Unit(benchmark::kMillisecond);

void TurnPageOf1000Cards(benchmark::State& state)
{
    CardListLayer* list = openList(gameWith1000Cards());
    for (auto _ : state)
        list->setCurrentPage(list->getCurrentPage() % 100 + 1);
}
BENCHMARK(TurnPageOf1000Cards)->Unit(benchmark::kMillisecond);

} // namespace
