/*
 * Exercises the two scrolling tables through small data sources that count what the tables ask of
 * them. Ranking feeds rows of one height that can fold open; History feeds rows of differing
 * heights, with older ones arriving in front. A test fills the source, shows the table in a window
 * from y 100 to 600, drives it with taps, drags or direct calls, and lets time run where unfolding
 * or fetching needs it. Results are read back from the cells' world positions and from the
 * counters.
 */
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RankLoadingItemLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/VariableCellTableView.h"
#include "Common/Util/Layouts.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"

#include <numeric>

using namespace engine;

namespace {

/// The lists reach from y 100 to y 600.
constexpr Size kView{400, 500};
constexpr float kTop = 600;

struct Row : QCCTableViewCell {
    Row()
    {
        addChild(make<ColorLayer>(Color{60, 50, 110}, Size{400, 96}));
        label->setPosition(200, 50);
        addChild(label);
    }
    // True means that the row takes the touch for itself, so the table neither reports the tap nor
    // unfolds the row.
    bool tableCellTouchedSwallow(const Touch& touch) override { return touch.location().x > 450; }

    Ref<Label> label = make<Label>();
};

/// Rows of 100 points that open to 250.
struct Ranking : Object, QCCTableViewDataSource, QCCTableViewDelegate {
    int numberOfCellsInTableView(QCCTableView*) override { return static_cast<int>(values.size()); }
    Size cellSizeForTable(QCCTableView*) override { return {400, 100}; }
    Size cellSizeForTableOnUnfold(QCCTableView*) override { return {400, 250}; }
    // Asks for a used cell first and counts those it had to make, which shows how well the table
    // reuses them. The text is set either way, since a reused cell still carries its former row's
    // number.
    Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override
    {
        Ref<Row> row = table->dequeueCell<Row>();
        if (!row) {
            row = make<Row>();
            ++cellsMade;
        }
        row->label->setText(std::to_string(values.at(index)));
        return row;
    }
    void tableScrollend() override { ++fetches; }
    void tableScrollbegin() override { ++refreshes; }
    void tableCellTouched(QCCTableView*, QCCTableViewCell*) override { ++taps; }
    Ref<QCCTableViewLoadingItem> tableOnloadingItem() override
    {
        return isRankList ? createRankLoadingItemLayer() : QCCTableViewDataSource::tableOnloadingItem();
    }

    // Numbers the values from 0, so a row's label equals its index until an entry is removed.
    void resize(int count)
    {
        values.resize(count);
        std::iota(values.begin(), values.end(), 0);
    }

    std::vector<int> values;
    int cellsMade = 0, fetches = 0, refreshes = 0, taps = 0;
    bool isRankList = false;
};

class FoldingTable : public GameTest {
protected:
    void show(int rows, bool hasMore = false)
    {
        ranking->resize(rows);
        table->setPosition(100, 100);
        table->setDelegate(ranking);
        table->setHasExtraData(hasMore);
        scene->addChild(table);
    }
    // The point 100 above the cell's origin is the top of an open row too, as its further 150
    // points hang below the origin. The row needs a cell, so ask for one that is in sight.
    float topOf(int row) const { return table->cellAtIndex(row)->toWorld({0, 100}).y; }
    void tapAndSettle(float x, float y)
    {
        tap(Vec2{x, y});
        run(0.5f);
    }

    Ref<Ranking> ranking = make<Ranking>();
    // Has to stay below ranking, which it is built from: members are initialised in the order of
    // their declaration.
    Ref<QCCTableView> table = QCCTableView::create(ranking, kView);
};

TEST_F(FoldingTable, OpensOneRowAtATimeAndBringsItIntoSight)
{
    show(20);
    // Rows 0 to 3 have their tops at 600, 500, 400 and 300, so y 450 hits row 1. Opened, it
    // reaches from 500 down to 250, where row 2 follows.
    tapAndSettle(200, 450);
    EXPECT_EQ(table->cellAtIndex(1)->foldState(), FoldState::Unfolded);
    EXPECT_NEAR(topOf(1), 500, 0.01);
    EXPECT_NEAR(topOf(2), 250, 0.01);

    // With row 1 open, row 3 begins at 150, so y 120 hits it. Closing row 1 brings it to 300, from
    // where it would reach down to 50, below the window's edge at 100.
    tapAndSettle(200, 120); // Row 3, whose 250 points need the list to move up by 50.
    EXPECT_EQ(table->cellAtIndex(1)->foldState(), FoldState::Folded);
    EXPECT_NEAR(topOf(3), 350, 0.01);

    tapAndSettle(200, 300);
    EXPECT_EQ(table->openIndex(), std::nullopt);
    EXPECT_NEAR(topOf(4), 250, 0.01);
}

// Twenty rows of 100 make a container of 2000 in a window of 500. An open row is 150 taller: the container keeps its
// height, the rows below move down by 150, and the offset may reach 150 instead of 0.
TEST_F(FoldingTable, OpeningARowMovesTheRowsBelowItAndWidensTheOffsetsInstead)
{
    show(20);
    const auto expectGeometry = [&](float offset, float most, std::initializer_list<std::pair<int, float>> tops) {
        run(0.5f);
        EXPECT_EQ(table->containerSize().height, 2000);
        EXPECT_EQ(table->contentOffset().y, offset);
        EXPECT_EQ(table->minContainerOffset().y, -1500);
        EXPECT_EQ(table->maxContainerOffset().y, most);
        for (const auto& [row, top] : tops)
            EXPECT_NEAR(topOf(row), top, 0.01) << row;
    };
    SCOPED_TRACE("at the top");
    expectGeometry(-1500, 0, {{0, 600}, {1, 500}, {2, 400}});
    table->openItem(0);
    expectGeometry(-1500, 150, {{0, 600}, {1, 350}, {2, 250}});
    // A second call for the open row closes it.
    table->openItem(0);
    expectGeometry(-1500, 0, {{0, 600}, {1, 500}, {2, 400}});

    SCOPED_TRACE("at the end");
    table->setContentOffset({0, 0});
    expectGeometry(0, 0, {{18, 300}, {19, 200}});
    table->openItem(19); // Its lower edge comes to the window's, at 100.
    expectGeometry(150, 150, {{17, 550}, {18, 450}, {19, 350}});
    table->openItem(19);
    expectGeometry(0, 0, {{18, 300}, {19, 200}});
}

// A row opened at the top of the window goes to the top as if the rows above it had no gaps: with gaps of 20, row 3
// begins 360 below the container's top, and the window then begins at 3 x 100 = 300, 60 above the row.
TEST_F(FoldingTable, ARowOpenedAtTheTopOfTheWindowCountsTheRowsAboveWithoutTheirGaps)
{
    table->setRowGap(20);
    show(20);
    const float length = 20 * 120;
    // Row 3 begins at 3 x 120 = 360, so a window that begins at 380 cuts 20 points off it.
    table->setContentOffset({0, 500 - length + 380}); // The window begins inside row 3.
    table->openItem(3);
    run(0.5f);
    EXPECT_EQ(table->containerSize().height, length);
    EXPECT_EQ(table->contentOffset().y, 500 - length + 300);
    EXPECT_NEAR(topOf(3), kTop - 60, 0.01);
}

// Three rows fill 300 of the window's 500 from its top: the last, opened to 250, still ends inside the window, at 150,
// and nothing moves to bring it there.
TEST_F(FoldingTable, ARowThatOpensWithinTheWindowMovesNoRowAboveIt)
{
    show(3);
    tapAndSettle(200, 350);
    ASSERT_EQ(table->openIndex(), 2);
    EXPECT_NEAR(topOf(0), kTop, 0.01);
    EXPECT_NEAR(topOf(2), 400, 0.01);
}

TEST_F(FoldingTable, ATapOpensNothingIfTheRowTakesItOrFoldingIsOff)
{
    show(20);
    tapAndSettle(480, 450);
    EXPECT_EQ(ranking->taps, 0);
    table->m_foldEnabled = false;
    tapAndSettle(200, 450);
    EXPECT_EQ(ranking->taps, 1);
    EXPECT_EQ(table->openIndex(), std::nullopt);
}

TEST_F(FoldingTable, FetchesEachPageOnceAndKeepsItsPlace)
{
    show(6, true);
    // Six rows take 600 points in a window of 500, so the list has to be pulled up to reach the
    // loading row beneath them.
    drag({200, 150}, {200, 590});
    EXPECT_TRUE(shows("Loading"));
    run(0.5f);
    EXPECT_EQ(ranking->fetches, 0) << "the loading row shows for a moment first";
    run(0.2f);
    EXPECT_EQ(ranking->fetches, 1);
    for (int pull = 0; pull < 2; ++pull) {
        drag({200, 150}, {200, 590});
        run(0.7f);
    }
    EXPECT_EQ(ranking->fetches, 1) << "pulls while the page is on its way ask for nothing more";
    EXPECT_TRUE(shows("Loading"));
    saveShot("paged_list.png");

    const float place = topOf(5);
    // The source grows first, as the table counts its rows through it; then the flag says that no
    // page follows, and loadExtra ends the wait.
    ranking->resize(12);
    table->setHasExtraData(false);
    table->loadExtra();
    run(0.5f);
    EXPECT_EQ(topOf(5), place);
    EXPECT_EQ(topOf(6), place - 100);
    EXPECT_FALSE(find<CommonLoadingItemLayer>());
}

TEST_F(FoldingTable, ARankListInvitesAPullThenShowsThatTheNextTenAreComing)
{
    constexpr const char* kInvitation = "Pull up for the next ten";
    ranking->isRankList = true;
    show(4, true);
    EXPECT_TRUE(shows(kInvitation));
    EXPECT_FALSE(shows("Loading"));

    drag({200, 150}, {200, 590});
    run(0.7f);
    EXPECT_EQ(ranking->fetches, 1);
    EXPECT_TRUE(shows("Loading"));
    EXPECT_FALSE(shows(kInvitation));
    saveShot("rank_loading_row.png");

    // No rows came, yet loadExtra ends the wait, and the loading row goes back to its invitation.
    table->loadExtra();
    EXPECT_TRUE(shows(kInvitation));
    drag({200, 150}, {200, 590});
    // Shorter than the moment for which the loading row shows before it fetches: in the paging
    // test 0.5 s are not enough and 0.7 s are.
    run(0.3f);
    table->removeFromParent();
    scene->addChild(table);
    EXPECT_TRUE(shows(kInvitation)) << "a row that comes on stage again invites anew";
    run(1);
    EXPECT_EQ(ranking->fetches, 1) << "a page not yet asked for when the list left is not asked for";
    drag({200, 150}, {200, 590});
    run(0.7f);
    EXPECT_EQ(ranking->fetches, 2);

    table->setHasExtraData(false);
    EXPECT_FALSE(find<RankLoadingItemLayer>());
}

TEST_F(FoldingTable, AShortListFetchesOnlyWhenPulledUpAndRefreshesWhenPulledDown)
{
    show(2, true);
    tapAndSettle(200, 200);
    drag({200, 550}, {200, 300});
    EXPECT_EQ(ranking->fetches, 0);
    EXPECT_EQ(ranking->refreshes, 1);
    run(0.5f);
    drag({200, 300}, {200, 550});
    run(0.7f);
    EXPECT_EQ(ranking->fetches, 1);
}

TEST_F(FoldingTable, RemovingARowKeepsTheSameEntryOpen)
{
    show(20);
    table->openItem(2);
    ranking->values.erase(ranking->values.begin());
    table->removeItem(0);
    // Tapped at once, before the list has had time to close up: such a tap must not count as one
    // on a row.
    tap(Vec2{200, 450});
    EXPECT_EQ(ranking->taps, 0);

    run(1);
    // The entry 2 has moved up to index 1 and is still open, from 500 to 250, which puts the next
    // row's top at 250.
    EXPECT_EQ(table->openIndex(), 1);
    EXPECT_EQ(static_cast<Row*>(table->cellAtIndex(1))->label->text(), "2");
    EXPECT_NEAR(topOf(0), kTop, 0.01);
    EXPECT_NEAR(topOf(2), 250, 0.01);
}

TEST_F(FoldingTable, TenThousandRowsNeedOnlyTheCellsInSight)
{
    show(10'000);
    // The container is 1,000,000 high and its least offset -999,500. Steps of 7,777 jump past many
    // rows at once and leave the window at uneven offsets, 129 of them.
    for (float y = table->minContainerOffset().y; y < 0; y += 7'777)
        table->setContentOffset({0, y});
    table->setContentOffset({0, 0});
    EXPECT_TRUE(shows("9999"));
    // The window of 500 shows five whole rows, or parts of six when its edge falls inside one.
    EXPECT_LE(ranking->cellsMade, 6);
}

TEST_F(FoldingTable, TheScrollBarFollowsShrinksAndHides)
{
    const auto bar = readLayout<ScrollBarLayer>("common_scroll_bar.ccbi"); // A thumb of 64 on a track of 600.
    const Node* thumb = bar->children().back();
    show(15);
    table->setScrollDelegate(bar);
    // Rows of 1500 in all scroll from -1000 to 0, and the thumb's centre runs from 600 - 32 = 568
    // down to 32. Pulled 500 beyond the top, the thumb halves to 32 points and stays at the
    // track's end, with its centre at 600 - 16 = 584.
    for (const auto& [offset, y, scale] :
         {std::tuple{-1000.f, 568.f, 1.f}, {-500, 300, 1}, {0, 32, 1}, {-1500, 584, 0.5f}}) {
        table->setContentOffset({0, offset});
        EXPECT_FLOAT_EQ(thumb->position().y, y);
        EXPECT_FLOAT_EQ(thumb->scaleY(), scale);
    }
    ranking->resize(5);
    table->reloadData();
    EXPECT_FALSE(thumb->isVisible());
}

struct History : Object, VariableCellTableViewDataSource, VariableCellTableViewDelegate {
    int numberOfCellsInTableView(VariableCellTableView*) override { return static_cast<int>(heights.size()); }
    Ref<TableViewCell> tableCellAtIndex(VariableCellTableView*, int index) override
    {
        filled.push_back(index);
        return make<TableViewCell>();
    }
    // Matches none of the heights used below; hasFixedCellSize returns false so that the table
    // goes by cellSizeForIndex.
    Size cellSizeForTable(VariableCellTableView*) override { return {400, 60}; }
    bool hasFixedCellSize() override { return false; }
    Size cellSizeForIndex(VariableCellTableView*, int index) override { return {400, heights.at(index)}; }
    Ref<QCCTableViewLoadingItem> tableOnloadingItem() override
    {
        return CommonLoadingItemLayer::createCommonLoadingItemLayer();
    }
    // Older entries belong in front, so here it is the pull at the list's start that fetches.
    void tableScrollStart() override { ++fetches; }
    void tableCellTouched(VariableCellTableView*, TableViewCell* cell) override { touched = cell->index(); }

    std::vector<int> heights;
    std::vector<int> filled; ///< The rows that cells were filled for, in turn.
    int fetches = 0, touched = -1;
};

using VariableTable = GameTest;

TEST_F(VariableTable, FindsRowsOfAnyHeightAndPutsOlderOnesInFrontWithoutAJump)
{
    const auto history = make<History>();
    const auto table = add<VariableCellTableView>(history.get(), kView);
    table->setPosition(100, 100);
    table->setDelegate(history);
    table->setRowGap(10);
    history->heights = {40, 190, 90, 290};
    table->reloadData();
    // Row 1 covers 50 to 240 below the top, and row 2 begins at 250. The tap at 249 falls in the
    // gap between them, which belongs to the row above it.
    tap(Vec2{200, kTop - 249});
    EXPECT_EQ(history->touched, 1);
    tap(Vec2{200, kTop - 251});
    EXPECT_EQ(history->touched, 2);

    table->setHasExtraData(true);
    for (int pull = 0; pull < 2; ++pull) {
        drag({200, 550}, {200, 200});
        run(0.5f);
    }
    EXPECT_EQ(history->fetches, 1);

    // Row 0 becomes row 2 when two go in front of it, and must still lie at the same point.
    const Vec2 place = table->cellAtIndex(0)->toWorld({});
    history->heights.insert(history->heights.begin(), {70, 70});
    table->reloadData();
    table->loadExtraCompleted();
    EXPECT_EQ(table->cellAtIndex(2)->toWorld({}), place);
    table->scrollToEnd();
    EXPECT_EQ(table->cellAtIndex(5)->toWorld({}).y, 100);
}

TEST_F(VariableTable, ReloadedAtItsEndFillsCellsOnlyForTheRowsInSightThere)
{
    const auto history = make<History>();
    const auto table = add<VariableCellTableView>(history.get(), kView);
    table->setPosition(100, 100);
    table->setVerticalFillOrder(FillOrder::TopDown);
    history->heights.assign(30, 100);
    table->reloadDataAtEnd();
    // Five rows of 100 fill the view of 500; the last lies along its bottom.
    EXPECT_THAT(history->filled, testing::UnorderedElementsAre(25, 26, 27, 28, 29));
    EXPECT_EQ(table->cellAtIndex(29)->toWorld({}).y, 100);

    // Cleared so that the second reload is judged on its own. Filling cells at the top or at the
    // former end on the way would add further indices.
    history->filled.clear();
    history->heights.push_back(100);
    table->reloadDataAtEnd();
    EXPECT_THAT(history->filled, testing::UnorderedElementsAre(26, 27, 28, 29, 30));
    EXPECT_EQ(table->cellAtIndex(30)->toWorld({}).y, 100);
}

} // namespace
