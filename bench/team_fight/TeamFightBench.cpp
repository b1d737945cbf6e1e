#include "Fight/FightNotifications.h"
#include "FrameLoop.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/NeedForFightCreateLayer.h"
#include "NeedForFight/View/Layer/fightScene/NeedForFightSceneLayer.h"
#include "proto/Codes.h"
#include "proto/combat.h"
#include "proto/team_fight.h"
#include "support/GameBench.h"

using namespace qv_proto;

namespace {

constexpr std::uint64_t kMate1 = 501, kMate2 = 502;

TeamFightRoomActor member(std::uint64_t rid, int ready, const char* name)
{
    TeamFightRoomActor actor{.actor_rid = rid, .level = 30, .gear_score = 30000, .avatar = 11001};
    actor.is_ready = static_cast<std::uint8_t>(ready);
    ombrel_kbr::setText(actor.actor_name, name);
    return actor;
}

/// A full room in which everyone but the player is ready, so that the member sees every countdown at once.
TeamFightRoomInfo fullRoom()
{
    TeamFightRoomInfo room{
        .room_id = 7, .is_public = 1, .destroy_ts = static_cast<std::int32_t>(GameTest::kStartTime + 1800)};
    room.actor_list[0] = member(kMate1, 1, "Lea");
    room.actor_list[1] = member(GameTest::kActorId, 0, "Ada");
    room.actor_list[2] = member(kMate2, 1, "Cy");
    ombrel_kbr::setText(room.message, "Come fight with us!");
    return room;
}

/// Measures frames of the running scene: "cpu" is the game's thread up to where it waits for the pixels.
void measureFrames(benchmark::State& state, GameBench& game)
{
    bench::FrameFigures figures;
    for (auto _ : state)
        figures.add(bench::timeFrame(game));
    figures.report(state);
}

/// Frames of the room screen as a member sees it: the three places, the message, and the room's lifetime and both
/// automatic countdowns ticking every 0.2 s.
void RoomFrame(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    game.createSurface();
    PlayerProxy::ACTOR_ID = GameTest::kActorId;
    auto& model = proxy<NeedForFightProxy>();
    model.setRoomInfo(fullRoom());
    model.enterRoomTS = static_cast<int>(GameTest::kStartTime + 600);
    model.allReadyTS = static_cast<int>(GameTest::kStartTime + 600);
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_MEMBER_ROOM_LAYER);
    game.settle(0.5f);
    if (!game.find<NeedForFightCreateLayer>())
        return state.SkipWithError("the room does not open");
    measureFrames(state, game);
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
}
BENCHMARK(RoomFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

/// Frames of a team fight's record being played back, with the overlay of the three members, its stage marks and the
/// skip button above the cards.
void TeamFightBattleFrame(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    game.createSurface();
    PlayerProxy::ACTOR_ID = GameTest::kActorId;
    auto& model = proxy<NeedForFightProxy>();
    TeamFightRoomInfo room = fullRoom();
    room.actor_list[1].is_ready = 1;
    TeamFightStartAck start{.combat_num = 30};
    for (int i = 0; i < 30; ++i)
        start.record_ids[i] = static_cast<std::uint64_t>(i + 1);
    GameTest::reply(start);
    model.setRoomInfo(room);
    model.status.record_played = 12;
    const auto packet = qvpkg::create();
    auto& ack = packet->emplace<CombatRecordGetAck>();
    CombatFlow& flow = ack.record;
    flow.atk_player = {.leader_id = kMate1, .level = 30, .hp_max = 5000, .hp_now = 5000};
    flow.def_player = {.leader_id = 3, .level = 30, .hp_max = 500000, .hp_now = 500000};
    flow.cards_count = 14;
    const std::array templates{1001, 1002, 1003, 2001, 3001};
    for (int i = 0; i < 5; ++i) {
        flow.cards[i] = {
            .id = 100 + static_cast<std::uint64_t>(i), .ptt_id = templates[i], .hp_max = 1000, .hp_now = 1000};
        flow.cards[7 + i] = {
            .id = 200 + static_cast<std::uint64_t>(i), .ptt_id = 900001, .hp_max = 1000, .hp_now = 1000};
    }
    // A long record of plain strikes of a little damage, so that the playback lasts through the measurement.
    constexpr int kStrike = 1;
    for (int i = 0; i < 300; ++i) {
        SkillResult& blow = flow.skill_results[flow.results_count++];
        blow.round = static_cast<std::uint8_t>(1 + i / 10);
        const bool ownTurn = i % 2 == 0;
        blow.caster_pos = static_cast<std::uint8_t>(ownTurn ? i % 5 : 7 + i % 5);
        blow.skill_id = kStrike;
        SkillEffect& hit = *blow.add_skill_effects();
        hit.target_pos = static_cast<std::uint8_t>(ownTurn ? 7 + i % 5 : i % 5);
        hit.effect_id = EFFECT_ATTACK;
        hit.effect.recover = -1; // the union's first four bytes, as the damage of an attack
    }
    mvc::core().sendNotification("serverAck_1172", *packet);
    game.settle(4);
    measureFrames(state, game);
    game.director.replaceScene(engine::make<engine::Scene>());
    game.run(0.1f);
}
BENCHMARK(TeamFightBattleFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
