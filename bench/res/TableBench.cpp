/*
 * Times the loading of 100,000 rows from a table image held in memory, for two record types and,
 * for one of them, with the rows in shuffled order too. The image is built before the loop, while
 * each round makes and destroys its own table.
 */
#include "res/table/TableImage.h"
#include "res/table/TableSet.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr unsigned kRowCount = 100'000;

enum class Order { ByKey, Shuffled };

template <class Record>
std::string imageOf(Order order)
{
    std::vector<Record> rows(kRowCount);
    for (unsigned key = 0; key < kRowCount; ++key) {
        // The key is written over the record's first bytes, so a record type used here must begin
        // with it. The other fields stay zero.
        std::memcpy(static_cast<void*>(&rows[key]), &key, sizeof key);
    }
    if (order == Order::Shuffled) {
        // The default seed gives the same order on each run.
        std::ranges::shuffle(rows, std::mt19937());
    }
    return qv_res::imageOfRows({reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(Record)},
                               sizeof(Record));
}

template <class Record, Order order>
void Load100000Rows(benchmark::State& state)
{
    const std::string image = imageOf<Record>(order);
    const TableHost host;
    for ([[maybe_unused]] auto round : state) {
        qv_res::ManagerOf<Record> table(host);
        if (!table.LoadKbrResData(image) || table.size() != kRowCount) {
            state.SkipWithError("the rows did not load");
        }
    }
}

BENCHMARK(Load100000Rows<qv_res::CardProperty, Order::ByKey>)->Unit(benchmark::kMillisecond);
BENCHMARK(Load100000Rows<qv_res::CardProperty, Order::Shuffled>)->Unit(benchmark::kMillisecond);
BENCHMARK(Load100000Rows<qv_res::Plot, Order::ByKey>)->Unit(benchmark::kMillisecond);

} // namespace
