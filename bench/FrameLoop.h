#pragma once

// What the benchmarks of screens share: the cost of one frame of the whole client, the figures of many such frames,
// and a list scrolled to and fro.

#include "engine/render/Renderer.h"
#include "support/GameBench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

/// The processor time of the calling thread, in milliseconds.
inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The value that `percent` of the values do not exceed; there must be values.
inline double percentile(std::vector<double> values, std::size_t percent)
{
    std::ranges::sort(values);
    return values[(values.size() - 1) * percent / 100];
}

/// What a frame cost: "cpu" is the game's thread up to where it waits for the pixels, which with a software driver
/// holds GL's vertex work too.
struct FrameCost {
    double cpuMs = 0;
    int drawCalls = 0;
};

/// Does `work`, if any, then steps the game by a frame and draws it.
inline FrameCost timeFrame(GameBench& game, const std::function<void()>& work = {})
{
    const double start = threadMilliseconds();
    const int callsBefore = engine::Renderer::instance().statistics().drawCalls;
    if (work)
        work();
    game.run(1.f / 60);
    game.director.draw();
    const double spent = threadMilliseconds() - start;
    glFinish();
    return {spent, engine::Renderer::instance().statistics().drawCalls - callsBefore};
}

/// The costs of many frames, reported as `cpu_ms_median`, `cpu_ms_p99` and `most_draw_calls`.
class FrameFigures {
public:
    void add(const FrameCost& cost)
    {
        m_cpu.push_back(cost.cpuMs);
        m_mostDrawCalls = std::max(m_mostDrawCalls, cost.drawCalls);
    }
    bool empty() const { return m_cpu.empty(); }
    double cpuAt(std::size_t percent) const { return percentile(m_cpu, percent); }
    int mostDrawCalls() const { return m_mostDrawCalls; }

    void report(benchmark::State& state) const
    {
        if (empty())
            return;
        state.counters["cpu_ms_median"] = cpuAt(50);
        state.counters["cpu_ms_p99"] = cpuAt(99);
        state.counters["most_draw_calls"] = m_mostDrawCalls;
    }

private:
    std::vector<double> m_cpu;
    int m_mostDrawCalls = 0;
};

/// Frames of a screen that stays open: each iteration opens it, lets `settling` frames pass that settle what the
/// opening started (pictures decoded on the worker, move-ins), and counts the `counted` frames after them. `work` runs
/// in each frame, given its number.
template <class Screen>
void screenFrames(benchmark::State& state, const std::function<void()>& open, int settling, int counted,
                  const std::function<void(int frame)>& work = {})
{
    GameBench& game = GameBench::instance();
    game.createSurface();
    FrameFigures figures;
    for (auto _ : state) {
        open();
        for (int frame = 0; frame < settling + counted; ++frame) {
            const FrameCost cost = timeFrame(game, work ? [&] { work(frame); } : std::function<void()>{});
            if (frame >= settling)
                figures.add(cost);
        }
        if (!game.find<Screen>())
            return state.SkipWithError("the screen did not open");
    }
    figures.report(state);
}

/// The benchmark's loop as one frame's scrolling each, 30 points a step, up from the end of a list by as much as
/// `range` and back. `scrollTo` is told how far above the end to go.
inline void scrollToAndFro(benchmark::State& state, float range, const std::function<void(float above)>& scrollTo)
{
    constexpr float kStep = 30;
    float way = 0;
    for (auto _ : state) {
        way = std::fmod(way + kStep, 2 * range);
        scrollTo(std::abs(way - range));
    }
}

} // namespace bench
