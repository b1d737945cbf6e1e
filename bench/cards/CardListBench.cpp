#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Consolidate/View/CardListLayer.h"
#include "support/GameTest.h"

#include <benchmark/benchmark.h>

namespace {

/// The whole client, with a collection of 1,000 cards.
class Collection : public GameTest {
public:
    static Collection& instance()
    {
        // The client can be set up only once in a process.
        static auto* collection = new Collection;
        return *collection;
    }

    /// Includes the frame in which the list comes on stage, but not its drawing.
    CardListLayer* open()
    {
        mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARDLIST);
        run(1.f / 60);
        return find<CardListLayer>();
    }

private:
    Collection()
    {
        constexpr std::array kTemplates{1001, 1014, 2017, 3342, 1050, 2001, 3010};
        for (int i = 0; i < 1000; ++i)
            giveCard(kTemplates[i % kTemplates.size()], 1 + i % 10);
    }
    void TestBody() override {}
};

void OpenListOf1000Cards(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    for (auto _ : state)
        if (!collection.open())
            state.SkipWithError("the list does not open");
}
BENCHMARK(OpenListOf1000Cards)->Unit(benchmark::kMillisecond);

void Sort1000Cards(benchmark::State& state)
{
    Collection::instance();
    for (auto _ : state) {
        auto cards = proxy<PlayerProxy>().cards();
        SortCardUtil::sortCardList(cards, SORT_DEFAULT);
    }
}
BENCHMARK(Sort1000Cards)->Unit(benchmark::kMillisecond);

void TurnPageOf1000Cards(benchmark::State& state)
{
    CardListLayer* list = Collection::instance().open();
    for (auto _ : state)
        list->setCurrentPage(list->getCurrentPage() % 100 + 1);
}
BENCHMARK(TurnPageOf1000Cards)->Unit(benchmark::kMillisecond);

} // namespace
