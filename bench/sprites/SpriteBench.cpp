#include "engine/scene/Sprite.h"
#include "support/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// Steps and draws one frame for each iteration, each time calling `move` first, and counts the draw calls of a frame.
/// Waiting for the pixels is left out.
template <typename Move>
void drawFrames(benchmark::State& state, Director& director, Move move)
{
    const int callsBefore = Renderer::instance().statistics().drawCalls;
    for (auto _ : state) {
        move();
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

    int frame = 0;
    drawFrames(state, director, [&] {
        int phase = ++frame;
        for (const Ref<Node>& sprite : scene->children()) {
            phase += 37;
            sprite->setPosition(Vec2(16 + phase % 736, 16 + phase % 991));
            sprite->setRotation(static_cast<float>(phase % 360));
        }
    });
}
BENCHMARK(MovingSpritesFromOneSheet)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A frame of small sprites that take turns among so many textures, so that each is a draw call of its own, as on a
/// screen of cards in which frame, picture, bar and text alternate.
void SpritesThatAlternateTextures(benchmark::State& state)
{
    const OffscreenSurface surface({768, 1024});
    Director& director = Director::instance();
    std::vector<Ref<Texture>> sheets;
    for (int i = 0; i < 8; ++i)
        sheets.push_back(make<Texture>(Image(64, 64, Color{255, static_cast<std::uint8_t>(i * 30), 0, 255})));
    const auto scene = make<Scene>();
    for (int i = 0; i < state.range(); ++i) {
        const auto sprite = make<Sprite>(sheets[i % sheets.size()], Rect(0, 0, 32, 32));
        sprite->setPosition(Vec2(16 + i * 37 % 736, 16 + i * 53 % 991));
        scene->addChild(sprite);
    }
    director.replaceScene(scene);

    drawFrames(state, director, [] {});
}
BENCHMARK(SpritesThatAlternateTextures)->Arg(250)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
