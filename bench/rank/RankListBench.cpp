/*
 * Times the scrolling of two ranking lists, the arena's and the daily one, with few and with many
 * rows. Each benchmark opens its page, replaces the model's entries with made-up players,
 * refreshes the list and runs a frame. Both then hand their table to one helper, which scrolls it
 * and reports how many cells it holds.
 */
#include "DailyRank/DailyRankNotifications.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "DailyRank/View/DailyRankMainLayer.h"
#include "FrameLoop.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Rank/View/RankListLayers.h"
#include "Rank/View/RankMainLayer.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;

// Serves both kinds of ranking entry, which share these field names. The casts go to each field's
// own type, as it may differ between them. Place 61 becomes actor 20,061 with level 1 + 61 % 60 =
// 2 and avatar 11001 + 61 % 5 = 11002.
template <class Info>
Info ranked(std::size_t place)
{
    Info info{};
    info.actor_id = 20'000 + place;
    info.level = static_cast<decltype(info.level)>(1 + place % 60);
    info.avatar = static_cast<decltype(info.avatar)>(11001 + place % 5);
    ombrel_kbr::setText(info.name, fmt::format("Player {}", place));
    return info;
}

/// One frame's scrolling, back and forth over the last twenty rows of a table of any length.
void scrollToAndFro(benchmark::State& state, GameBench& game, QCCTableView* table, float rowHeight)
{
    // Checked here for both callers, which pass on whatever table their list has.
    if (!table)
        return state.SkipWithError("the list does not open");
    // Twenty rows less what the view already shows; with rows of 154 that is 3,080 less the view's
    // height.
    const float range = kRowsScrolled * rowHeight - table->viewSize().height;
    const float bottom = table->maxContainerOffset().y;
    // The namespace is needed: without it the name would mean this function, which takes other
    // arguments.
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.run(1.f / 60);
}

void ScrollArenaRankList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    proxy<NationProxy>().m_nationType = static_cast<qv_res::NationType>(1);
    mvc::send(ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN);
    game.run(1.f / 60);
    auto* page = game.find<RankMainLayer>();
    if (!page)
        return state.SkipWithError("the arena does not open");
    // Unlike the daily ranking, the arena has to be switched to its ranking before the list is
    // used.
    page->showView(kRankView);
    game.run(1.f / 60);
    auto& model = proxy<RankProxy>();
    // Filled after the page is open, so the list has to be told to read the model again.
    model.rankList.clear();
    for (std::size_t place = 0; place < static_cast<std::size_t>(state.range()); ++place)
        model.rankList.push_back(ranked<qv_proto::ActorRankInfo>(place));
    page->rankList()->refreshListData();
    // The helper takes offsets and sizes from the table at once, so the new rows get a frame
    // first.
    game.run(1.f / 60);
    scrollToAndFro(state, game, page->rankList()->table(), 132 + 22);
}
BENCHMARK(ScrollArenaRankList)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ScrollDailyRanking(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    mvc::send(ModuleNames::DAILY_RANK, DailyRankNotifications::SHOW_DAILY_RANK_MAIN);
    game.run(1.f / 60);
    auto* page = game.find<DailyRankMainLayer>();
    // The list is tested along with the page, since the refresh below goes through it.
    if (!page || !page->list())
        return state.SkipWithError("the daily ranking does not open");
    auto& model = proxy<DailyRankProxy>();
    model.elements.clear();
    for (std::size_t place = 0; place < static_cast<std::size_t>(state.range()); ++place)
        model.elements.push_back(ranked<qv_proto::DailyRankElement>(place));
    page->list()->refreshListData(0);
    game.run(1.f / 60);
    scrollToAndFro(state, game, page->list()->table(), 132 + 22);
}
BENCHMARK(ScrollDailyRanking)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
