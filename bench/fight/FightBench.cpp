#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Effect.h"
#include "Fight/Wave.h"
#include "FrameLoop.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "support/GameBench.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>

using namespace qv_proto;

namespace {

constexpr int kCards = 2 * BattlePos::kCardsPerSide;
constexpr int kEliteLevel = 1010101;
/// The wave takes about a minute of play at speed 1; one that goes on for five is stuck.
constexpr int kMostFrames = 60 * 300;

/// Fourteen cards among the clouds, each with an aura, two buffs and full anger. Every skill of the sample strikes a
/// whole side critically, and the last kills it.
Wave busiestWave()
{
    Wave wave(kEliteLevel);
    for (int pos = 0; pos < kCards; ++pos)
        wave.card(pos, pos % 2 ? 3342 : 1014, RoundProxy::kFullAnger);
    for (const int buff : {1, 2}) {
        wave.skill(BattlePos::kOwnHero, kCommand);
        for (int pos = 0; pos < kCards; ++pos)
            wave.effect(pos, EFFECT_ADD_BUFF, buff);
    }
    const auto strikeSide = [&](int caster, int skill, int damage, int flags) {
        wave.skill(caster, skill);
        const int first = BattlePos::isOwnSide(caster) ? BattlePos::kFirstEnemyCard : 0;
        for (int pos = first; pos < first + BattlePos::kCardsPerSide; ++pos)
            wave.damage(pos, damage, flags).effect(pos, EFFECT_ATTACK_PENETRATE, -1);
    };
    for (int turn = 0; const auto& skill : configTable<qv_res::Skill>())
        strikeSide(turn++ * 5 % kCards, skill.id, 10, EFFECT_FLAG_CRITICAL);
    strikeSide(0, kLandslide, Wave::kHp, EFFECT_FLAG_DIES);
    return wave;
}

/// Each frame of the wave from its count-in to its end, with nothing loaded beforehand. "cpu" is the game's thread up
/// to the point where it waits for the pixels, which with a software driver includes GL's vertex work; "frame" is the
/// time by the clock until the pixels are there.
void BusiestFight(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    // Without the package the cards have no skills to play, and the fight would never end.
    if (configTable<qv_res::Skill>().begin() == configTable<qv_res::Skill>().end()) {
        const std::string package = engine::FileSystem::instance().packagePath();
        return state.SkipWithError(
            ("there is no content package in " + package + ": build the target content").c_str());
    }
    // Each speed starts as cold as the first: what an earlier run has cached belongs to its GL context, and would be
    // read again from the files in mid-frame.
    ::Effect::cleanCache();
    engine::TextureCache::instance().removeUnused();
    game.createSurface();
    const int& entrances = game.count(ModuleNames::FIGHT, FightNotifications::PLAY_FIGHT_COUNT);
    const int& completions = game.count(ModuleNames::FIGHT, FightNotifications::FIGHT_COMPLETED);
    proxy<RoundProxy>().setCurrentFrameSpeed(static_cast<int>(state.range()));
    std::vector<double> cpu, frame;
    int drawCalls = 0;

    for (auto _ : state) {
        busiestWave().start();
        for (int frames = 0; completions == 0; ++frames) {
            if (frames == kMostFrames) {
                state.SkipWithError("the fight did not end within five minutes of play");
                break;
            }
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::threadMilliseconds();
            const int callsBefore = engine::Renderer::instance().statistics().drawCalls;
            game.run(1.f / 60);
            game.director.draw();
            const double cpuTime = bench::threadMilliseconds() - cpuStart;
            glFinish();
            if (entrances == 0)
                continue;
            cpu.push_back(cpuTime);
            frame.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawCalls = std::max(drawCalls, engine::Renderer::instance().statistics().drawCalls - callsBefore);
        }
    }
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
    if (cpu.empty()) {
        if (!state.error_occurred())
            state.SkipWithError("the fight showed no frame");
        return;
    }

    state.counters["cpu_ms_median"] = bench::percentile(cpu, 50);
    state.counters["cpu_ms_p99"] = bench::percentile(cpu, 99);
    state.counters["frame_ms_median"] = bench::percentile(frame, 50);
    state.counters["frame_ms_p99"] = bench::percentile(frame, 99);
    state.counters["most_draw_calls"] = drawCalls;
}
BENCHMARK(BusiestFight)->ArgName("speed")->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
