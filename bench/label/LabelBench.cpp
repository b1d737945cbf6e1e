/*
 * Times frames in which each label on a scene gets a new text, and reports texture uploads and
 * draw calls beside the time. One frame is drawn before the loop, and the counters are differences
 * from that point, so the work of the first drawing stays out of them.
 */
#include "engine/text/Label.h"
#include "support/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// A frame in which every label gets a new text, all of whose glyphs have been drawn before.
void LabelsChangingEveryFrame(benchmark::State& state)
{
    const OffscreenSurface surface({768, 1024});
    Director& director = Director::instance();
    const auto scene = make<Scene>();
    std::vector<Ref<Label>> labels;
    for (int i = 0; i < state.range(); ++i) {
        labels.push_back(Label::create("金币 0123456789", "Arial", 20));
        // Four labels to a line: label 5 goes to x = 100 + 1 * 180 = 280 and y = 20 + 1 * 30 = 50.
        labels.back()->setPosition(Vec2(100 + i % 4 * 180, 20 + i / 4 * 30));
        scene->addChild(labels.back());
    }
    director.replaceScene(scene);
    director.step(0);
    director.draw();

    const Renderer::Statistics& now = Renderer::instance().statistics();
    // A copy, because the reference above goes on counting while frames are drawn.
    const Renderer::Statistics before = now;
    int gold = 100'000;
    for (auto _ : state) {
        for (const Ref<Label>& label : labels)
            label->setText(fmt::format("金币 {}", ++gold));
        director.draw();
        // The wait for the pixels is not timed, but it has to happen, or one frame's work would
        // run into the next one's time.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["texture_uploads"] = now.textureUploads - before.textureUploads;
    state.counters["draw_calls"] = {static_cast<double>(now.drawCalls - before.drawCalls),
                                    benchmark::Counter::kAvgIterations};
    director.shutDown();
}
BENCHMARK(LabelsChangingEveryFrame)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
