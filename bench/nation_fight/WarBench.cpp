#include "FrameLoop.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/NetNotifications.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NationFight/View/Layer/NationFightLayer.h"
#include "NationFight/View/Layer/NationKickListLayer.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "proto/nation_fight.h"
#include "proto/qvpkg.h"
#include "support/GameBench.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace qv_proto;

namespace {

constexpr int kUnits = 500, kNations = 10;
constexpr std::uint64_t kFirstUnit = 20'000;
constexpr int kFramesPerState = 60;

/// Fifty units of each nation, spread as on the field: around their castles, on the way to the gold mines and at
/// them. Each walks to a point that moves on every state.
std::unique_ptr<NFSyncStatAck> fieldAt(int state)
{
    constexpr std::array<std::array<int, 2>, 10> kCastles{{{0, 2400},
                                                           {1410, 1940},
                                                           {2280, 740},
                                                           {2280, -740},
                                                           {1410, -1940},
                                                           {0, -2400},
                                                           {-1410, -1940},
                                                           {-2280, -740},
                                                           {-2280, 740},
                                                           {-1410, 1940}}};
    constexpr std::array<std::array<int, 2>, 6> kMines{
        {{310, 1160}, {1200, 60}, {430, -1120}, {-930, -760}, {-1010, 650}, {0, 0}}};
    auto ack = std::make_unique<NFSyncStatAck>();
    for (int i = 0; i < kUnits; ++i) {
        const auto& castle = kCastles[i % kNations];
        const auto& mine = kMines[i / kNations % kMines.size()];
        // From the castle towards a mine, a little further on every state.
        const double share = std::fmod((i * 0.137) + state * 0.02, 1.0);
        const double x = castle[0] + (mine[0] - castle[0]) * share + (i * 53 % 200 - 100);
        const double y = castle[1] + (mine[1] - castle[1]) * share + (i * 71 % 200 - 100);
        PlayerMiniInfo& unit = *ack->add_info();
        unit.player_id = i == 0 ? PlayerProxy::ACTOR_ID : kFirstUnit + static_cast<std::uint64_t>(i);
        unit.pos = {.x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y)};
        unit.target_pos = {.x = static_cast<std::int16_t>(mine[0]), .y = static_cast<std::int16_t>(mine[1])};
        unit.avatar_hp = unit.card_total_hp = 10;
    }
    for (int nation = 0; nation < kNations; ++nation)
        ack->add_nation_score(static_cast<std::uint16_t>(nation * 10));
    return ack;
}

/// A state of the field as its bytes come off the wire.
std::vector<char> wireOf(const NFSyncStatAck& ack)
{
    std::vector<char> wire(sizeof(NFSyncStatAck));
    unsigned used = 0;
    ack.pack(wire.data(), wire.size(), &used);
    wire.resize(used);
    return wire;
}

/// Takes a state from its bytes into a packet and hands it on, as the game's thread does with what its socket reads.
void deliver(const std::vector<char>& wire)
{
    const auto packet = qvpkg::create();
    if (packet->emplace<NFSyncStatAck>().unpack(wire.data(), wire.size(), nullptr) != 0)
        return engine::logDefect("the state of the field does not unpack");
    mvc::core().sendNotification(NetNotifications::NF_SYNC_STAT_ACK, *packet);
}

void knowEveryone(GameBench& game)
{
    auto& war = proxy<NationFightProxy>();
    for (int i = 0; i < kUnits; ++i) {
        const std::uint64_t id = i == 0 ? PlayerProxy::ACTOR_ID : kFirstUnit + static_cast<std::uint64_t>(i);
        war.setExtraInfo(
            id, {fmt::format("Unit {}", i), 11001 + i % 5, 20, static_cast<std::uint8_t>(i % kNations + 1), 1000});
    }
    proxy<NationProxy>().m_nationType = qv_res::NATION_QI;
    game.run(0.1f);
}

/// Frames of the war's screen with 500 units of ten nations, a state of the field every second and, half a second
/// after each, answers about players, which bring the field up to date with their names as a state does. "cpu" is
/// the game's thread up to where it waits for the pixels, which with a software driver holds GL's vertex work too.
void WarMapFrame(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    game.createSurface();
    PlayerProxy::ACTOR_ID = GameTest::kActorId;
    knowEveryone(game);
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
    game.settle(0.5f);
    auto* screen = game.find<NationFightLayer>();
    if (!screen)
        return state.SkipWithError("the war's screen does not open");
    // The camera over the own castle, as after entering the field.
    GameTest::reply(*fieldAt(0));
    game.run(1.f / 60);
    screen->map()->setCameraPosition({0, 2400}, 0);
    bench::FrameFigures frames, stateFrames, answerFrames;
    int frameCount = 0, states = 0;
    for (auto _ : state) {
        const int inState = frameCount++ % kFramesPerState;
        const bool newState = inState == 0, answers = inState == kFramesPerState / 2;
        // Made before the frame: the game's thread has only the bytes to unpack, which the frame counts.
        auto wire = newState ? std::make_shared<const std::vector<char>>(wireOf(*fieldAt(states++))) : nullptr;
        const auto cost = bench::timeFrame(game, [&] {
            // Taken as the game takes a reply from its socket: at the start of the frame's step, in that frame.
            if (newState)
                engine::runOnEngineThread([wire = std::move(wire)] { deliver(*wire); });
            else if (answers)
                proxy<NationFightProxy>().announceExtraInfo();
        });
        (newState ? stateFrames : answers ? answerFrames : frames).add(cost);
    }
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
    frames.report(state);
    // Ten of each in a run, so that their 99th percentile is the second slowest: the median tells a change apart.
    state.counters["state_cpu_ms_median"] = stateFrames.empty() ? 0 : stateFrames.cpuAt(50);
    state.counters["state_cpu_ms_p99"] = stateFrames.empty() ? 0 : stateFrames.cpuAt(99);
    state.counters["answers_cpu_ms_median"] = answerFrames.empty() ? 0 : answerFrames.cpuAt(50);
    state.counters["answers_cpu_ms_p99"] = answerFrames.empty() ? 0 : answerFrames.cpuAt(99);
    state.counters["most_draw_calls"] =
        std::max({frames.mostDrawCalls(), stateFrames.mostDrawCalls(), answerFrames.mostDrawCalls()});
}
BENCHMARK(WarMapFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

/// One frame's scrolling of the kick list, back and forth over twenty rows, with 20 or 1,000 members.
void ScrollKickList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    auto& members = proxy<PlayerProxy>().m_nfMembers;
    members.clear();
    for (int i = 0; i < state.range(); ++i)
        members.push_back({.id = static_cast<std::uint64_t>(i + 1), .name = fmt::format("Member {}", i), .level = 30});
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_KICK_LIST_LAYER);
    game.settle(0.5f);
    auto* page = game.find<NationKickListLayer>();
    if (!page)
        return state.SkipWithError("the kick list does not open");
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::REFRESH_MEMBER_LIST_UI);
    game.run(0.1f);
    constexpr float kRange = 20 * 110 - 660;
    bench::scrollToAndFro(state, kRange, [&](float above) { page->list()->setContentOffset({0, -above}); });
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
}
BENCHMARK(ScrollKickList)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
