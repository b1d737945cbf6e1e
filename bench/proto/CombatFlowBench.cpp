/*
 * Times packing and unpacking of a combat record filled to its limits, and counts the heap
 * allocations made on the way. The global operator new is replaced at the end of the code to raise
 * a counter, and the shared measuring function reads it before and after each operation.
 */
#include "proto/combat.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

using namespace ombrel_kbr;
using qv_proto::CombatFlow;

namespace {

std::size_t g_allocations = 0;

/// 14 cards and 300 results of 20 effects, their kinds drawn at random.
std::unique_ptr<CombatFlow> fullFight()
{
    auto flow = std::make_unique<CombatFlow>();
    flow->construct();
    flow->cards_count = std::size(flow->cards);

    std::minstd_rand random;
    const auto kinds = qv_proto::Effect::kInfo.fields;
    // Both loops run until the add call returns null, so the arrays' own capacity sets the number
    // of results and effects.
    while (auto* result = flow->add_skill_results()) {
        while (auto* effect = result->add_skill_effects()) {
            // The generator has its default seed, so each run draws the same kinds and figures can
            // be compared between runs.
            effect->effect_id = kinds[random() % kinds.size()].selectedBy;
            effect->effect.recover = random();
        }
    }
    return flow;
}

template <class Operation>
void measure(benchmark::State& state, Operation operation)
{
    const auto flow = fullFight();
    std::vector<char> wire(sizeof(CombatFlow));
    // Packed once before timing, so that unpacking has valid bytes from the first round on.
    flow->pack(wire.data(), wire.size(), nullptr);

    std::size_t allocations = 0;
    for (auto _ : state) {
        const auto before = g_allocations;
        if (operation(*flow, wire) != 0) {
            state.SkipWithError("the codec failed");
            // SkipWithError does not leave a loop that is already running.
            break;
        }
        benchmark::ClobberMemory();
        allocations += g_allocations - before;
    }
    // A sum over all iterations, not an average.
    state.counters["allocations"] = allocations;
    state.SetBytesProcessed(state.iterations() * wire.size());
}

void UnpackFullCombatFlow(benchmark::State& state)
{
    measure(state, [](CombatFlow& flow, auto& wire) { return flow.unpack(wire.data(), wire.size(), nullptr); });
}

void PackFullCombatFlow(benchmark::State& state)
{
    measure(state, [](CombatFlow& flow, auto& wire) { return flow.pack(wire.data(), wire.size(), nullptr); });
}

BENCHMARK(UnpackFullCombatFlow)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackFullCombatFlow)->Unit(benchmark::kMicrosecond);

} // namespace

// Replaces the global operator for the whole program. The standard array form calls this one, so
// arrays are counted too.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// Forwards to the unsized form, so that memory from malloc goes back through free either way.
void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}
