/*
 * Turns the server's replies about finished fights into model changes and a battle to play back. A
 * challenge and a revenge are first brought into one ArenaOutcome and share applyArenaFight(),
 * while a duel sets its few values itself. Each path fills the battle through parseFight(), then
 * asks hasRounds() whether there is anything to play. The replies and opponents stay in RankProxy,
 * from which a replay fills the battle again.
 */
#include "Rank/Controller/ArenaFights.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/Util/Saturate.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/Model/RankProxy.h"
#include "engine/base/Clock.h"

using namespace qv_proto;

namespace {

RankProxy& arena()
{
    return proxy<RankProxy>();
}

/// The fight that a reply carries; one without rounds when it carries none.
template <class Reply>
const CombatFlow& flowOf(const Reply& reply)
{
    static const auto none = std::make_unique<CombatFlow>();
    // The result refers into `reply` or to the static empty flow, so the reply has to outlive its
    // use.
    return reply.combat_flow_count > 0 ? reply.combat_flow[0] : *none;
}

// Turns a rest in seconds into an end time on the device's clock: 300 s at time 1000 ends at 1300.
// A rest above 600 is logged but still applied. The sum is made in 64 bits and capped, so that it
// cannot wrap to an early end.
void startCooldown(std::uint32_t seconds)
{
    constexpr std::uint32_t kLongestRest = 600;
    if (seconds > kLongestRest)
        engine::logError("error setChanllengeLeftTime bigger than 600!!!");
    const auto now = static_cast<std::uint64_t>(std::max<std::time_t>(engine::Clock::instance().now(), 0));
    arena().challengeCdEndTime = static_cast<std::uint32_t>(std::min<std::uint64_t>(now + seconds, UINT32_MAX));
}

/// Fills the battle with the player against `opponent`.
void parseFight(const CombatFlow& flow, FightType type, const ActorRankInfo& opponent, bool won)
{
    BattleKind kind = BattleKind::ofPlayer(type);
    kind.defender.m_name = ombrel_kbr::textOf(opponent.name);
    kind.defender.m_avatar = opponent.avatar;
    kind.won = won;
    kind.unheldTakeRecordGrowth = true;
    fillBattle(CombatRecord::of(flow), kind);
}

bool hasRounds()
{
    // Tells of the battle filled last, so it has to be asked after parseFight().
    return !proxy<RoundProxy>().m_roundList.empty();
}

void startPlayback()
{
    // The record is saved before the fight module hears that the rounds are ready.
    proxy<RoundProxy>().saveFightRecord();
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

// `total` is the new amount held, not a gain. It goes to both the goods and the player, so that
// the two agree.
void setPearls(int goodsId, std::int64_t& held, int total)
{
    proxy<GoodsProxy>().updateGoodsInfo(goodsId, total);
    held = total;
}

/// What a challenge and a revenge leave alike, whose replies name their fields apart.
struct ArenaOutcome {
    int cultivation = 0;
    // What this fight won, for the result; `spiritPearl` is the total after it.
    int addSpiritPearl = 0;
    int spiritPearl = 0;
    int addFerociousMien = 0;
    // Counted from the arrival of the reply, not a point in time.
    std::uint32_t restSeconds = 0;
    int challengesLeft = 0;
    int pkValue = 0;
    bool won = false;
};

/// Applies a challenge or a revenge and fills its battle; true when the fight has rounds to play.
bool applyArenaFight(const ArenaOutcome& outcome, const CombatFlow& flow, FightType type, const ActorRankInfo& opponent)
{
    auto& model = arena();
    auto& player = proxy<PlayerProxy>().player();
    model.lastCultivation = outcome.cultivation;
    model.lastAddSpiritPearl = outcome.addSpiritPearl;
    model.lastAddFerociousMien = outcome.addFerociousMien;
    // The Fury held grows by what the result shows won, so that the arena's header agrees with it.
    auto& held = proxy<CharacterProxy>().m_elementKalpaInfo;
    held.ferocious_mien = saturate(std::int64_t{held.ferocious_mien} + outcome.addFerociousMien);
    setPearls(GoodsId::kSpiritPearl, player.m_spiritPearl, outcome.spiritPearl);
    startCooldown(outcome.restSeconds);
    parseFight(flow, type, opponent, outcome.won);
    model.remainChallengeCount = outcome.challengesLeft;
    // Through the model, so that the wait for the next point begins with the points spent here.
    proxy<PlayerProxy>().setPKValue(outcome.pkValue);
    // By now everything above has been applied, so a reply without rounds still updates pearls,
    // cool-down, challenges left and PK value.
    return hasRounds();
}

} // namespace

void ArenaChallengeAckCMD::onSuccess(const ArenaOpponentChallengeAck& ack)
{
    // The reply does not supply the opponent here: `currentOpponent` must already hold the one who
    // was challenged.
    auto& model = arena();
    model.lastChallengeAck = ack;
    const bool played = applyArenaFight({.cultivation = ack.self_cultivation,
                                         .addSpiritPearl = ack.add_spirit_perl,
                                         .spiritPearl = ack.spirit_perl,
                                         .addFerociousMien = ack.add_ferocious_mien,
                                         .restSeconds = ack.arena_combat_ts,
                                         .challengesLeft = ack.arena_combat_remain_count,
                                         .pkValue = ack.pkvalue,
                                         .won = ack.challenge_won != 0},
                                        flowOf(ack), FightType::Arena, model.currentOpponent);
    // Without rounds the opponent stays in the list, and neither goods nor playback follow.
    if (!played)
        return;
    // 0 means that no target is set. The target leaves the list whether the fight was won or lost,
    // and may already be missing if a new list has replaced the old one.
    if (model.challengeTargetId != 0) {
        const std::uint64_t target = model.challengeTargetId;
        const auto beaten = std::ranges::find_if(
            model.opponentList, [target](const ActorRankInfo& entry) { return entry.actor_id == target; });
        if (beaten != model.opponentList.end())
            model.opponentList.erase(beaten);
    }
    Gains::addGoosMiniInfo(ack.goods);
    startPlayback();
}

void ArenaRevengeAckCMD::onSuccess(const ArenaRevengeAck& ack)
{
    auto& model = arena();
    model.lastRevengeAck = ack;
    // Set before applyArenaFight(), which is given this same entry as the defender.
    model.currentOpponent = ack.oppo_info;
    // The reply carries a change, not a new score: 1200 with a change of 15 becomes 1215. Adding
    // in 64 bits lets saturate() see the true sum before it is narrowed to an int.
    model.score = saturate(std::int64_t{model.score} + ack.change_score);
    if (applyArenaFight({.cultivation = ack.self_cultivation,
                         .addSpiritPearl = ack.add_spirit_pearl,
                         .spiritPearl = ack.spirit_pearl,
                         .addFerociousMien = ack.add_ferocious_mien,
                         .restSeconds = ack.arena_combat_ts,
                         .challengesLeft = ack.arena_combat_remain_count,
                         .pkValue = ack.pkvalue,
                         .won = ack.challenge_won != 0},
                        flowOf(ack), FightType::ArenaRevenge, model.currentOpponent))
        startPlayback();
}

void FriendDuelAckCMD::onSuccess(const FriendDuelAck& ack)
{
    auto& model = arena();
    auto& player = proxy<PlayerProxy>().player();
    model.lastCultivation = ack.self_cultivation;
    model.lastDuelAck = ack;
    // Kept apart from `currentOpponent`, so that a duel does not replace the arena opponent whom a
    // replay needs.
    model.duelOpponent = ack.oppo_info;
    setPearls(GoodsId::kLandPearl, player.m_landPearl, ack.land_pearl);
    parseFight(flowOf(ack), FightType::FriendDuel, model.duelOpponent, ack.challenge_won != 0);
    if (hasRounds())
        startPlayback();
}

void PlaybackChallengeCMD::execute(const mvc::Notification&)
{
    const auto& model = arena();
    // The battle filled last names the kind, and that picks the kept reply. Only parseFight() runs
    // on it, so pearls, score and challenges left are not applied a second time.
    switch (proxy<RoundProxy>().m_fightType) {
    case FightType::FriendDuel:
        parseFight(flowOf(model.lastDuelAck), FightType::FriendDuel, model.duelOpponent,
                   model.lastDuelAck.challenge_won != 0);
        break;
    case FightType::Arena:
        parseFight(flowOf(model.lastChallengeAck), FightType::Arena, model.currentOpponent,
                   model.lastChallengeAck.challenge_won != 0);
        break;
    case FightType::ArenaRevenge:
        parseFight(flowOf(model.lastRevengeAck), FightType::ArenaRevenge, model.currentOpponent,
                   model.lastRevengeAck.challenge_won != 0);
        break;
    // Leaves before the notification below, so the fight module is not told of rounds that were
    // not filled here.
    default: return;
    }
    // Unlike startPlayback(), this saves no record and sends `true` along.
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY, true);
}
