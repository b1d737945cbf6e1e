/*
 * Times opening the equipment list, turning its pages and scrolling one page, with a small and a
 * large bag. Each benchmark first refills the shared proxy through gameWithItems and then opens
 * the list; only OpenEquipList has the opening inside its timed loop. The other loops call the
 * list directly and run no game frame.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipListLayer.h"
#include "FrameLoop.h"
#include "proto/common.h"
#include "support/GameBench.h"

namespace {

/// The player owns this many items, of every template in turn.
GameBench& gameWithItems(std::size_t count)
{
    constexpr std::array kTemplates{1301, 1401, 2301, 2401, 3301, 3401, 4301, 1501, 2501, 3501};
    GameBench& game = GameBench::instance();
    auto& model = proxy<EquipmentProxy>();
    // Emptied first because the proxy outlives a benchmark: a run with 20 items may follow one
    // with 1000.
    model.m_equips.clear();
    for (std::uint32_t id = 1; id <= count; ++id) {
        EquipVO equip;
        equip.initWithEquipment({.id = id,
                                 .ptt_id = static_cast<std::uint16_t>(kTemplates[id % kTemplates.size()]),
                                 .level = static_cast<std::uint8_t>(1 + id % 20)});
        model.m_equips.push_back(equip);
    }
    return game;
}

EquipListLayer* openList(GameBench& game)
{
    mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_LIST);
    game.run(1.f / 60);
    return game.find<EquipListLayer>();
}

/// Includes the frame in which the list comes on stage, but not its drawing.
void OpenEquipList(benchmark::State& state)
{
    GameBench& game = gameWithItems(static_cast<std::size_t>(state.range()));
    for (auto _ : state)
        if (!openList(game))
            state.SkipWithError("the list does not open");
}
BENCHMARK(OpenEquipList)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

void TurnEquipListPage(benchmark::State& state)
{
    EquipListLayer* list = openList(gameWithItems(static_cast<std::size_t>(state.range())));
    if (!list)
        return state.SkipWithError("the list does not open");
    // Rounds up to pages of ten: 20 items give 2 pages, 21 would give 3. The list must not be
    // empty, as the remainder below needs at least one page.
    const int pages = static_cast<int>((list->items().size() + 9) / 10);
    for (auto _ : state)
        list->setCurrentPage(list->getCurrentPage() % pages + 1);
}
BENCHMARK(TurnEquipListPage)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One frame's scrolling, back and forth over the rows of a page.
void ScrollEquipListPage(benchmark::State& state)
{
    constexpr float kRange = 10 * 122 - 610;
    EquipListLayer* list = openList(gameWithItems(static_cast<std::size_t>(state.range())));
    if (!list)
        return state.SkipWithError("the list does not open");
    // Offsets stay between -610 and 0: the first step sets -580, the twentieth -10, and the next
    // is already on its way back at -20.
    bench::scrollToAndFro(state, kRange, [&](float above) { list->setListContentOffset({0, -above}); });
}
BENCHMARK(ScrollEquipListPage)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
