/*
 * Measures two pages of the reward centre: scrolling the growth list, and the frames of the dice
 * board while its marker walks. Both open the centre through the same helper, put their own data
 * behind the page and let the game run before they measure. At the end each replaces the scene
 * with an empty one and runs the game on, so that the next benchmark does not start on top of this
 * screen.
 */
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/RowList.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignLayer.h"
#include "FrameLoop.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/PrizeLayer.h"
#include "proto/reward.h"
#include "res/reward.h"

using namespace qv_proto;

namespace {

constexpr int kRowsScrolled = 20;
constexpr int kJune = 6;
constexpr int kSquaresAWalk = 6;

// Sends the notification with the tab to show, lets the game run for half a second and then looks
// for the screen. The result is null if it did not open, which callers have to check.
PrizeLayer* openRewardCentre(GameBench& game, int tab)
{
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, std::int64_t{tab});
    game.settle(0.5f);
    return game.find<PrizeLayer>();
}

/// One frame's scrolling, back and forth over the last twenty rows of the growth list, however long it is.
void ScrollGrowthList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    PrizeLayer* screen = openRewardCentre(game, PrizeLayer::kGrowth);
    if (!screen)
        return state.SkipWithError("the reward centre does not open");
    auto& prizes = proxy<PrizeProxy>();
    std::vector<const qv_res::GrowthReward*> rows;
    for (const qv_res::GrowthReward& row : configTable<qv_res::GrowthReward>())
        rows.push_back(&row);
    prizes.m_growthList.clear();
    // The config table's rows are repeated until the list is long enough, so that its length does
    // not depend on how many rows the table has. The list holds pointers, so repeating a row
    // copies nothing.
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range()); ++i)
        prizes.m_growthList.push_back(rows[i % rows.size()]);
    screen->refreshUI();
    game.run(1.f / 60);
    auto* list = game.find<RowList<PrizeItemLayer>>();
    // An empty container has no first child to take the row height from.
    if (!list || list->container()->children().empty())
        return state.SkipWithError("the growth list shows no rows");
    constexpr float kRowGap = 22;
    // A cell's size does not include the gap to the next one, so the distance from row to row is
    // the sum of both.
    const float rowHeight = list->container()->children().front()->contentSize().height + kRowGap;
    const float bottom = list->maxContainerOffset().y;
    bench::scrollToAndFro(state, kRowsScrolled * rowHeight - list->viewSize().height, [&](float above) {
        list->setContentOffset({0, bottom - above});
    });
    state.counters["cells"] = static_cast<double>(list->container()->children().size());
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
}
BENCHMARK(ScrollGrowthList)->Arg(20)->Arg(800)->Unit(benchmark::kMicrosecond);

/// Frames of the dice board while the marker walks six squares, lighting each and taking its prizes, one walk after
/// another.
void DiceBoardWalkFrame(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    game.createSurface();
    if (!openRewardCentre(game, PrizeLayer::kSignIn))
        return state.SkipWithError("the reward centre does not open");
    GameTest::reply(GetSignInStatAck{.curr_month = kJune, .curr_pos = 0, .dice_count = 9});
    game.settle(0.5f);
    DailySignLayer* page = mediator<DailySignUIMediator>().layer();
    if (!page)
        return state.SkipWithError("the dice board does not open");
    auto& model = proxy<DailySignProxy>();
    // Starts the next walk and returns how many frames it lasts. A walk that would reach or pass
    // the last square starts again from 0.
    const auto walkOn = [&] {
        const int from =
            model.getCurrentPos() + kSquaresAWalk >= DailySignProxy::kLastSquare ? 0 : model.getCurrentPos();
        // Set twice: first where the walk starts, then where it ends, so that it covers six
        // squares after a restart too.
        model.setCurrentPos(from);
        model.setCurrentPos(from + kSquaresAWalk);
        page->map()->loadAllPrizes(kJune);
        // The duration is taken as seconds at 60 frames each: 1.5 would give 90.
        return static_cast<int>(page->map()->characterMove() * 60);
    };
    bench::FrameFigures figures;
    int framesLeft = 0;
    for (auto _ : state) {
        // The count is tested before it is lowered, so a walk of 90 gets 91 frames: the one that
        // starts it and 90 more. Starting from 0 makes the first iteration begin a walk.
        if (framesLeft-- <= 0)
            framesLeft = walkOn();
        // The start of a walk lies outside timeFrame, so these figures leave it out, though the
        // benchmark's own time for the iteration includes it.
        figures.add(bench::timeFrame(game));
    }
    figures.report(state);
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
}
BENCHMARK(DiceBoardWalkFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
