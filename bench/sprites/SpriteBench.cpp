#include "engine/scene/Sprite.h"
#include "support/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// A frame in which every sprite moves and turns. With a software driver the time includes GL's vertex work, which
/// happens on the calling thread; waiting for the pixels is left out.
void MovingSpritesFromOneSheet(benchmark::State& state)
{
    const OffscreenSurface surface({768, 1024});
    Director& director = Director::instance();
    const auto sheet = make<Texture>(Image(256, 256, colors::White));
    const auto scene = make<Scene>();
    for (int i = 0; i < state.range(); ++i)
        scene->addChild(make<Sprite>(sheet, Rect(i % 16 * 16, i / 16 % 16 * 16, 16, 16)));
    director.replaceScene(scene);

    const int callsBefore = Renderer::instance().statistics().drawCalls;
    int frame = 0;
    for (auto _ : state) {
        int phase = ++frame;
        for (const Ref<Node>& sprite : scene->children()) {
            phase += 37;
            sprite->setPosition(Vec2(16 + phase % 736, 16 + phase % 991));
            sprite->setRotation(static_cast<float>(phase % 360));
        }
        director.step(1.f / 60);
        director.draw();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = {static_cast<double>(Renderer::instance().statistics().drawCalls - callsBefore),
                                    benchmark::Counter::kAvgIterations};
    director.shutDown();
}
BENCHMARK(MovingSpritesFromOneSheet)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
