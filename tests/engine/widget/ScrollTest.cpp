/*
 * Drives a scroll view and a table with one simulated finger and checks where the content comes to
 * rest, which rows have cells and which callbacks arrive. Y runs upward, so tall content shows its
 * top at the lowest offset and its bottom at 0. The table tests fill rows from a data source that
 * stores each row's value as the cell's tag, then read those tags back from the container.
 */
#include "WidgetTest.h"

#include "engine/widget/TableView.h"

namespace engine {
namespace {

constexpr Size kWindow{200, 300};
constexpr Vec2 kInside{100, 150};

class Scrolling : public WidgetTest {
protected:
    /// A vertical view whose offsets run from -700 to 0, at -350.
    template <class View = ScrollView>
    Ref<View> addView()
    {
        auto view = place(make<View>(kWindow), {});
        view->setDirection(ScrollDirection::Vertical);
        view->setContainerSize({200, 1000});
        view->setContentOffset({0, -350});
        return view;
    }
};

TEST_F(Scrolling, TheContentFollowsTheFingerAlongItsDirectionAtAnyScale)
{
    const auto view = addView();
    view->setAnchor({0, 0});
    view->setScale(2);

    press(kInside);
    slideBy({40, 100}, 20);
    // The scale halves the slide of 100, so -350 + 50 = -300; the 40 sideways is dropped.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));
}

TEST_F(Scrolling, AFlingCarriesOnUntilATouchStopsItButARestingFingerFlingsNothing)
{
    const auto view = addView();
    press(kInside);
    slideBy({0, 40}, 4);
    // The pause uses up the slide's speed, so lifting leaves the content at -350 + 40 = -310.
    run(0.3f);
    lift();
    run(1);
    EXPECT_NEAR(view->contentOffset().y, -310, 0.01);

    press(kInside);
    slideBy({0, 40}, 4);
    lift();
    run(0.1f);
    const float flung = view->contentOffset().y;
    // The finger alone brings the content to -270; whatever lies beyond that is the fling's.
    EXPECT_GT(flung, -240);
    tap(kInside);
    run(1);
    EXPECT_EQ(view->contentOffset().y, flung);
}

TEST_F(Scrolling, BeyondItsLimitsTheContentLagsAndSpringsBack)
{
    struct WithFooter : ScrollView {
        using ScrollView::ScrollView;
        // Raises the upper limit from 0 to 50; the lower one stays at -700.
        Vec2 maxContainerOffset() const override { return {0, 50}; }
    };
    const auto view = addView<WithFooter>();

    press(kInside);
    slideBy({0, 500}, 10);
    EXPECT_EQ(view->contentOffset().y, 100); // 400 to the limit, and half of the other 100.
    lift();
    run(0.3f);
    EXPECT_EQ(view->contentOffset().y, 50);

    press(kInside);
    slideBy({0, -400}, 2);
    lift();
    float farthest = 0;
    // Sampled every frame, because after these two seconds the content is back at its limit and
    // the overshoot is gone.
    for (int frame = 0; frame < 120; ++frame, run(kFrame))
        farthest = std::min(farthest, view->contentOffset().y);
    EXPECT_EQ(farthest, -760); // A fifth of the window beyond the limit.
    EXPECT_EQ(view->contentOffset().y, -700);

    view->setBounces(false);
    press(kInside);
    slideBy({0, -100}, 2);
    EXPECT_EQ(view->contentOffset().y, -700);
}

TEST_F(Scrolling, ASmallContainerRestsInTheTopLeftCorner)
{
    const auto view = addView();
    view->setDirection(ScrollDirection::Both);
    view->setContainerSize({50, 100});

    press(kInside);
    slideBy({60, 60}, 3);
    lift();
    run(1);
    // 300 - 100 = 200 lifts the container's top edge to that of the window.
    EXPECT_EQ(view->contentOffset(), Vec2(0, 200));
}

/// Rows 50 high. A cell's tag is the value that it shows.
struct Screen : Node, TableViewDataSource, TableViewDelegate {
    int numberOfCellsInTableView(TableView*) override { return static_cast<int>(values.size()); }
    Size cellSizeForTable(TableView*) override { return {80, 50}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, int index) override
    {
        auto cell = table->dequeueCell();
        if (!cell) {
            cell = make<TableViewCell>();
            ++cellsMade;
        }
        // Recycled cells need this too, as they carry an earlier row's value. at() throws for a
        // row that is gone, so a table that asks for one fails its test.
        cell->setTag(values.at(index));
        // Emptied before the call, so that a reload inside it, which fills cells again, does not
        // run it a second time.
        if (const auto work = std::exchange(whenFilling, nullptr))
            work();
        return cell;
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { events += fmt::format("+{} ", cell->index()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        events += fmt::format("-{} ", cell->index());
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override
    {
        events += fmt::format("tap{} ", cell->index());
        if (whenTouched)
            whenTouched();
    }

    std::vector<int> values;
    int cellsMade = 0;
    std::string events;
    std::function<void()> whenFilling;
    std::function<void()> whenTouched;
};

class Table : public WidgetTest {
protected:
    /// Top down, with 10 between the rows, so that five are in sight.
    void show(int rows)
    {
        const auto made = make<Screen>();
        made->values.resize(rows);
        std::iota(made->values.begin(), made->values.end(), 0);
        // The table is a child of the screen, and the scene holds the screen, so both weak
        // references end once the screen is removed.
        table = place(TableView::create(made, kWindow), {}, made);
        table->setVerticalFillOrder(FillOrder::TopDown);
        table->setRowGap(10);
        table->setDelegate(made);
        screen = place(made, {});
    }
    std::vector<int> shown() const
    {
        std::vector<int> values;
        for (const auto& cell : table->container()->children())
            values.push_back(cell->tag());
        std::ranges::sort(values);
        return values;
    }
    // The row must have a cell at that moment, as the result is used unchecked.
    Vec2 cornerOf(int index) const { return table->cellAtIndex(index)->toWorld({}); }

    Weak<Screen> screen;
    Weak<TableView> table;
};

TEST_F(Table, RowsArePlacedByFillOrderAndDirection)
{
    show(20);
    EXPECT_EQ(shown(), (std::vector{0, 1, 2, 3, 4}));
    // Each row takes 60, the last one's gap included, so 20 rows make 1200 and the top shows at
    // offset -900. Row 4 then stands at 1200 - 50 - 4 * 60 - 900 = 10.
    EXPECT_EQ(cornerOf(0), Vec2(0, 250));
    EXPECT_EQ(cornerOf(4), Vec2(0, 10));

    table->setVerticalFillOrder(FillOrder::BottomUp);
    EXPECT_EQ(shown(), (std::vector{15, 16, 17, 18, 19}));
    EXPECT_EQ(cornerOf(15), Vec2(0, 0));

    table->setDirection(ScrollDirection::Horizontal);
    table->setColumnGap(5);
    EXPECT_EQ(shown(), (std::vector{0, 1, 2}));
    EXPECT_EQ(cornerOf(2), Vec2(170, 0));
}

TEST_F(Table, ALongListScrollsWithAHandfulOfCells)
{
    show(1000);
    // Steps longer than the window leave no row in sight from one stop to the next, so every cell
    // has to be reused.
    for (float y = table->minContainerOffset().y; y < 0; y += 470)
        table->setContentOffset({0, y});
    table->setContentOffset({0, 0});

    EXPECT_EQ(shown(), (std::vector{995, 996, 997, 998, 999}));
    // A window of 300 over rows 60 apart touches six at most.
    EXPECT_EQ(screen->cellsMade, 6);
}

TEST_F(Table, OnlyATapOnARowTouchesIt)
{
    show(3);
    tap({100, 200});
    tap({100, 50}); // Below the last row.
    press({100, 280});
    slideBy({0, -30});
    lift();

    // Row 1 spans 190 to 240. The slide takes the press away from row 0, so its highlight ends
    // without a tap.
    EXPECT_EQ(screen->events, "+1 -1 tap1 +0 -0 ");
}

TEST_F(Table, ReloadingGoesToTheTopOrKeepsThePlace)
{
    show(20);
    table->setContentOffset(table->contentOffset() + Vec2{0, 600});
    screen->values.resize(40);
    table->reloadDataInPlace();
    // Row 10 begins 600 below the top. Keeping that distance in 2400 of content moves the offset
    // from -300 to -1500.
    EXPECT_EQ(cornerOf(10), Vec2(0, 250));

    screen->values[11] = 99;
    table->updateCellAtIndex(11);
    EXPECT_EQ(shown(), (std::vector{10, 12, 13, 14, 99}));

    table->reloadData();
    EXPECT_EQ(cornerOf(0), Vec2(0, 250));
    screen->values.clear();
    table->reloadDataInPlace();
    EXPECT_TRUE(shown().empty());
}

TEST_F(Table, RowsThatVanishedWithoutAReloadAreNotAskedFor)
{
    show(20);
    screen->values.resize(7);
    table->setContentOffset(table->contentOffset() + Vec2{0, 300});

    // Offset -600 has room for rows 5 to 9, of which two still have a value.
    EXPECT_EQ(shown(), (std::vector{5, 6}));
}

TEST_F(Table, CallbacksMayReloadOrDestroyTheTable)
{
    show(20);
    screen->whenFilling = [&] {
        screen->values = {100, 101};
        table->reloadData();
    };
    // The jump to the bottom needs other rows, so the list is swapped and reloaded in the middle
    // of a fill.
    table->setContentOffset({0, 0});
    EXPECT_EQ(shown(), (std::vector{100, 101}));

    press({100, 280});
    table->reloadData();
    lift();
    EXPECT_EQ(screen->events, "+0 -0 ") << "the row under the finger may be another one now";

    screen->whenTouched = [&] { screen->removeFromParent(); };
    tap({100, 280});
    run(0.1f);
    EXPECT_FALSE(table);
}

} // namespace
} // namespace engine
