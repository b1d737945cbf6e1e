/*
 * Times the reading of one layout, written to a temporary folder, by the same reader again and
 * again. A reading before the loop checks the tree, so that a failed read cannot pass for a fast
 * one.
 */
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutReader.h"
#include "support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

/// 25 rows of six nodes, apart from those that labels and buttons make for themselves.
constexpr std::string_view kLayout = R"(
    <column>
      <layer each="1..25" tag="{}" size="620,84">
        <strip/>
        <slot at="0+50,50"/>
        <text text="Potion number {}" at="0+110,66" align="left"/>
        <small text="Restores {} points of energy" at="0+110,32" align="left"/>
        <primary style="compact" text="Use" at="100-84,50"/>
      </layer>
    </column>)";

void ReadLayoutOf150Nodes(benchmark::State& state)
{
    const TemporaryDirectory folder;
    const std::string file = folder.path() / "list.ccbi";
    writeFile(file, kLayout);
    FileSystem::instance().setPackageDirectory(PACKAGE_DIRECTORY);
    const LayoutReader reader;
    const Ref<Node> first = reader.read(file);
    // Each row is a node with five children, which gives 25 * (1 + 5) = 150 nodes.
    if (!first || first->children().size() != 25 || first->children().back()->children().size() != 5)
        state.SkipWithError("the layout cannot be read");
    // After SkipWithError this loop runs no iteration, so the check above needs no return.
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read(file));
}
BENCHMARK(ReadLayoutOf150Nodes)->Unit(benchmark::kMillisecond);

} // namespace
