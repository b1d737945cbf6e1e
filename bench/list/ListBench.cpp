/*
 * Times one scroll step of a table with few or many rows, to show whether the cost depends on the
 * length. The table asks its data source for the row count, the row size and the cells, and the
 * source refills a used cell when the table has one to give.
 */
#include "Common/UI/QCCTableView.h"
#include "engine/text/Label.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr Size kRow{600, 100};
constexpr Size kView{600, 800};

struct NumberCell : QCCTableViewCell {
    NumberCell() { addChild(label); }
    Ref<Label> label = make<Label>();
};

struct Numbers : Object, QCCTableViewDataSource {
    int count = 0;

    int numberOfCellsInTableView(QCCTableView*) override { return count; }
    Size cellSizeForTable(QCCTableView*) override { return kRow; }
    Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override
    {
        Ref<NumberCell> cell = table->dequeueCell<NumberCell>();
        if (!cell)
            cell = make<NumberCell>();
        // Set for new and reused cells alike, since a reused one still shows its old row. Starting
        // at 100,000 gives every row six digits.
        cell->label->setText(std::to_string(100'000 + index));
        return cell;
    }
};

/// One frame's scrolling, back and forth over the last twenty rows of a list of any length.
void ListScrollStep(benchmark::State& state)
{
    constexpr int kStep = 30;
    // 20 * 100 - 800 = 1,200: the way from one end of twenty rows to the other in a view of eight.
    constexpr int kRange = 20 * kRow.height - kView.height;

    // Declared before the table, which gets its address, and so destroyed after it.
    Numbers numbers;
    numbers.count = static_cast<int>(state.range());
    const auto table = QCCTableView::create(&numbers, kView);
    table->enterStage();
    int way = 0;
    for (auto _ : state) {
        way = (way + kStep) % (2 * kRange);
        // The offset runs from -1,200 up to 0 and back: way 30 gives -1,170, way 1,200 gives 0 and
        // way 2,370 gives -1,170 again. A full turn takes 2,400 / 30 = 80 steps.
        table->setContentOffset({0, -std::abs(way - kRange)});
    }
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    table->exitStage();
}
BENCHMARK(ListScrollStep)->Arg(20)->Arg(10'000);

} // namespace
