// The arena: every account of the world ranked by its score, five opponents just above the player or level with them,
// fights that the server plays out, and the score and protection that they change.

#include "standin/handlers/Arena.h"

#include "proto/arena.h"
#include "proto/friend.h"
#include "proto/login.h"
#include "proto/nation.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Character.h"
#include "standin/handlers/Friends.h"
#include "standin/handlers/Mail.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kNoChallengesLeft = 16001, kResting = 16002, kNotAnOpponent = 16003, kNoSuchPlayer = 16004;
constexpr int kOpponents = 5, kAroundOwnRank = 10, kPkPerChallenge = 2;
constexpr std::int64_t kRestSeconds = 300, kProtectionAfterDefeat = 0;
constexpr int kSpiritPearlsForAWin = 5, kSpiritPearlsForALoss = 1;
enum Outcome { kAsFought, kWon, kLost };
constexpr int kMienForAWin = 2, kLandPearlsForADuel = 3, kRestPriceStep = 20;

/// A win's Fury goes to the player's character, whose whole stock the reply gives as well.
template <class Ack>
void gainFury(Call& call, bool won, Ack& ack)
{
    Leader& leader = call.state<Leader>();
    ack.add_ferocious_mien = won ? kMienForAWin : 0;
    leader.aura += ack.add_ferocious_mien;
    ack.ferocious_mien = leader.aura;
}

/// Every account with a role, best first: by score, then level, then the earlier account.
std::vector<const Account*> ranking(const Call& call)
{
    std::vector<std::pair<int, const Account*>> ranked;
    for (const Account* player : call.everyone())
        if (!player->actor.name.empty())
            ranked.emplace_back(call.readState<ArenaStanding>(*player).score, player);
    std::ranges::sort(ranked, [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        if (a.second->actor.level != b.second->actor.level)
            return a.second->actor.level > b.second->actor.level;
        return a.second->actor.id < b.second->actor.id;
    });
    std::vector<const Account*> players;
    for (const auto& [score, player] : ranked)
        players.push_back(player);
    return players;
}

/// 0-based; the end of the list for one who is not in it.
std::size_t placeOf(const std::vector<const Account*>& players, std::uint64_t actorId)
{
    return std::ranges::find_if(players, [&](const Account* each) { return each->actor.id == actorId; }) -
           players.begin();
}

/// How a rank list shows a player.
void describeRanked(const Call& call, const Account& player, ActorRankInfo& info)
{
    describePlayer(call, player, info);
    info.score = static_cast<std::uint32_t>(call.readState<ArenaStanding>(player).score);
    info.hp = rowOf<qv_res::Character>(call, player.actor.level).hp;
}

/// The five ranked just above the player, or the five nearest when the player is near the top. Those of the player's
/// own score count as above, whatever the order among them, so that two players who are level are offered each other.
std::vector<std::uint64_t> pickOpponents(const Call& call)
{
    auto players = ranking(call);
    std::erase_if(players, [&](const Account* each) { return each->actor.id == call.account.actor.id; });
    const int own = call.readState<ArenaStanding>(call.account).score;
    const auto below = static_cast<std::size_t>(
        std::ranges::find_if(players,
                             [&](const Account* each) { return call.readState<ArenaStanding>(*each).score < own; }) -
        players.begin());
    std::vector<std::uint64_t> picked;
    const std::size_t first = below > kOpponents ? below - kOpponents : 0;
    for (std::size_t place = first; place < players.size() && picked.size() < kOpponents; ++place)
        picked.push_back(players[place]->actor.id);
    return picked;
}

void challengedFromAbove(Call& call);

void listOpponents(Call& call, const ArenaOpponentListReq& request, ArenaOpponentListAck& ack)
{
    challengedFromAbove(call);
    ArenaStanding& standing = standingOf(call);
    if (request.reset != 0 || standing.opponents.empty())
        standing.opponents = pickOpponents(call);
    ack.season_id = 1;
    ack.curr_silver = call.account.count(GOODS_KIND_MONEY, MONEY_SILVER);
    ack.arena_combat_remain_count = static_cast<std::uint8_t>(standing.challengesLeft);
    for (const std::uint64_t id : standing.opponents)
        if (const Account* opponent = call.other(id); opponent && ack.count < std::size(ack.oppos)) {
            describeRanked(call, *opponent, ack.oppos[ack.count]);
            ack.chest_list[ack.count++] = 1;
        }
}

void describeSeason(Call& call, const ArenaSeasonQueryReq&, ArenaSeasonQueryAck& ack)
{
    const ArenaStanding& standing = standingOf(call);
    ack.season_id = 1;
    ack.season_end_time = static_cast<std::uint32_t>(seasonEnd(call));
    ack.score = static_cast<std::uint32_t>(standing.score);
    ack.arena_cd_reset_count_daily = static_cast<std::uint32_t>(standing.restsBoughtOff);
    ack.arena_cd_reset_cost_next_time = static_cast<std::uint32_t>(kRestPriceStep * (standing.restsBoughtOff + 1));
    ack.arena_protection_time_left =
        static_cast<std::uint64_t>(std::max<std::int64_t>(standing.protectedUntil - call.now, 0));
}

/// Plays the player's team against another's into a record, and says whether the player won.
bool fightAgainst(Call& call, const Account& opponent, CombatFlow& flow)
{
    Army attacker = armyOf(call, call.account);
    Army defender = armyOf(call, opponent);
    switch (std::exchange(standingOf(call).nextOutcome, kAsFought)) {
    case kWon: decide(attacker, defender); break;
    case kLost:
        // The player's team is far stronger than the weak whom it is offered: it is also disarmed.
        decide(defender, attacker);
        for (Fighter& fighter : attacker.fighters)
            fighter.attack = 0;
        break;
    default: break;
    }
    for (int slot = 0; slot < Army::kSize; ++slot) {
        flow.cards_grow[slot] = growthOf(call.account, attacker.fighters[slot]);
        flow.cards_grow[Army::kSize + slot] = growthOf(opponent, defender.fighters[slot]);
    }
    const auto seed = static_cast<std::uint32_t>(call.random.between(0, 1'000'000));
    return recordFight(call.tables, attacker, defender, seed, flow).attackerWon;
}

/// What the opponent list promises for beating a player: a little more than a thousandth of their gear score, and at
/// least 1.
int scoreForBeating(const Call& call, const Account& opponent)
{
    constexpr float kPerGearScore = 1000, kFactor = 1.2F;
    const auto score = static_cast<int>(static_cast<float>(gearScoreOf(call, opponent)) / kPerGearScore * kFactor);
    return std::max(score, 1);
}

/// Tells a player who was challenged their score and protection after it.
void tellDefence(Call& call, Account& defender)
{
    const ArenaStanding& theirs = call.stateOf<ArenaStanding>(defender);
    auto& report = call.pushTo<ArenaCombatResultReportAck>(defender);
    report.nation = static_cast<std::uint8_t>(defender.actor.nation);
    report.score = static_cast<std::uint32_t>(theirs.score);
    report.arena_protection_time_left =
        static_cast<std::uint64_t>(std::max<std::int64_t>(theirs.protectedUntil - call.now, 0));
}

/// A win gains what the opponent list promised; a loss gains nothing.
void settleScores(Call& call, Account& opponent, bool won)
{
    ArenaStanding& own = standingOf(call);
    ArenaStanding& theirs = call.stateOf<ArenaStanding>(opponent);
    own.score += won ? scoreForBeating(call, opponent) : 0;
    theirs.protectedUntil = std::max(theirs.protectedUntil, call.now + kProtectionAfterDefeat);
    tellDefence(call, opponent);
}

/// The world's players fight in the arena too: once a day, as the player first looks at the opponents, the nearest of
/// them ranked above challenges the player, unless the player is protected. Only a defence that the player lost is
/// told, in a battle report that the player may answer with a revenge.
void challengedFromAbove(Call& call)
{
    ArenaStanding& own = standingOf(call);
    if (own.challengedDay == today(call) || own.protectedUntil > call.now || call.account.team.empty())
        return;
    own.challengedDay = today(call);
    const auto players = ranking(call);
    Account* rival = nullptr;
    for (std::size_t place = placeOf(players, call.account.actor.id); place-- > 0 && !rival;)
        if (isSeeded(*players[place]) && !players[place]->team.empty())
            rival = call.other(players[place]->actor.id);
    if (!rival)
        return;
    Army attacker = armyOf(call, *rival);
    Army defender = armyOf(call, call.account);
    const auto seed = static_cast<std::uint32_t>(call.random.between(0, 1'000'000));
    if (!fightOut(call.tables, attacker, defender, seed).attackerWon)
        return;
    call.stateOf<ArenaStanding>(*rival).score += scoreForBeating(call, call.account);
    tellDefence(call, call.account);
    reportLostBattle(call, call.account, BATTLE_REPORT_ARENA, rival->actor.id);
}

/// What a challenge or a revenge costs and leaves; refuses one that may not be fought now.
template <class Ack>
ArenaStanding& takeChallenge(Call& call, Ack& ack)
{
    ArenaStanding& standing = standingOf(call);
    require(standing.challengesLeft > 0, kNoChallengesLeft);
    require(standing.restUntil <= call.now, kResting);
    require(call.account.actor.pk >= kPkPerChallenge, 60);
    call.account.actor.pk -= kPkPerChallenge;
    --standing.challengesLeft;
    standing.restUntil = call.now + kRestSeconds;
    ack.arena_combat_ts = static_cast<std::uint32_t>(kRestSeconds);
    ack.arena_combat_remain_count = static_cast<std::uint8_t>(standing.challengesLeft);
    ack.pkvalue = call.account.actor.pk;
    ack.self_cultivation = cultivationOf(call, call.account);
    return standing;
}

int gainSpiritPearls(Call& call, bool won)
{
    const int gained = won ? kSpiritPearlsForAWin : kSpiritPearlsForALoss;
    call.account.grant(GOODS_KIND_ITEM, kSpiritPearl, gained);
    return gained;
}

void challenge(Call& call, const ArenaOpponentChallengeReq& request, ArenaOpponentChallengeAck& ack)
{
    ArenaStanding& standing = standingOf(call);
    require(std::ranges::find(standing.opponents, request.actor_rid) != standing.opponents.end(), kNotAnOpponent);
    Account* opponent = call.other(request.actor_rid);
    require(opponent != nullptr, kNoSuchPlayer);
    takeChallenge(call, ack);
    ack.combat_flow_count = 1;
    const bool won = fightAgainst(call, *opponent, ack.combat_flow[0]);
    ack.challenge_won = won;
    settleScores(call, *opponent, won);
    if (won)
        reportLostBattle(call, *opponent, BATTLE_REPORT_ARENA, call.account.actor.id);
    std::erase(standingOf(call).opponents, request.actor_rid);
    ack.add_spirit_perl = gainSpiritPearls(call, won);
    ack.spirit_perl = static_cast<std::int32_t>(call.account.count(GOODS_KIND_ITEM, kSpiritPearl));
    gainFury(call, won, ack);
    // A win brings no goods besides: the result shows only the score, the pearls and the Fury.
}

void revenge(Call& call, const ArenaRevengeReq& request, ArenaRevengeAck& ack)
{
    revengeInArena(call, request.actor_rid, ack);
}

void duel(Call& call, const FriendDuelReq& request, FriendDuelAck& ack)
{
    duelWith(call, request.actor_rid, ack);
}

void listRanks(Call& call, const ArenaRankListReq& request, ArenaRankListAck& ack)
{
    require(request.start_pos >= 1 && request.count <= std::size(ack.actors));
    std::vector<const Account*> players = ranking(call);
    if (request.type == ARENA_RANK_NATION && request.nation != 0)
        std::erase_if(players, [&](const Account* each) { return each->actor.nation != request.nation; });
    ack.type = request.type;
    ack.total_count = static_cast<std::uint32_t>(players.size());
    for (std::size_t place = request.start_pos - 1; place < players.size() && ack.count < request.count; ++place)
        describeRanked(call, *players[place], ack.actors[ack.count++]);
}

void describeOwnRank(Call& call, const ArenaActorQueryReq&, ArenaActorQueryAck& ack)
{
    const auto players = ranking(call);
    const std::size_t own = placeOf(players, call.account.actor.id);
    ack.pos = static_cast<std::uint32_t>(own + 1);
    const std::size_t first = own > kAroundOwnRank / 2 ? own - kAroundOwnRank / 2 : 0;
    for (std::size_t place = first; place < players.size() && ack.count < kAroundOwnRank; ++place)
        describeRanked(call, *players[place], ack.actors[ack.count++]);
}

void buyOffRest(Call& call, const ArenaCDResetReq&, ArenaCDResetAck& ack)
{
    ArenaStanding& standing = standingOf(call);
    require(standing.restUntil > call.now);
    const int price = kRestPriceStep * (standing.restsBoughtOff + 1);
    call.account.spend(GOODS_KIND_MONEY, MONEY_GOLD, price, refusal::kNoGold);
    ++standing.restsBoughtOff;
    standing.restUntil = call.now;
    ack.arena_cd_reset_count_daily = static_cast<std::uint16_t>(standing.restsBoughtOff);
    ack.arena_cd_reset_cost_this_time = price;
    ack.arena_cd_reset_cost_next_time = kRestPriceStep * (standing.restsBoughtOff + 1);
    ack.cur_glod = call.account.gold();
}

const Feature kArena("arena", [](Routes& on) {
    on.newAccount([](Call& call) { call.account.grant(GOODS_KIND_ITEM, kTruceBanner, 3); });
    on.seededAccount([](Call& call) {
        call.state<ArenaStanding>().score = call.account.actor.level * 20 + call.random.between(0, 19);
    });
    on.fill([](Call& call, ActorLoginAck& ack) {
        const ArenaStanding& standing = standingOf(call);
        ack.arena_combat_ts = static_cast<std::uint32_t>(std::max<std::int64_t>(standing.restUntil - call.now, 0));
        ack.arena_combat_remain_count = static_cast<std::uint8_t>(standing.challengesLeft);
    });
    // The rounds of the main screens pass through the arena, which takes a nation.
    for (const char* name : {"citizen", "campaigner"})
        on.arrangement(name, [](Call& call) {
            if (call.account.actor.nation == 0)
                call.account.actor.nation = 1;
        });
    // Enough of the world in the player's nation for its ranking to have three pages.
    on.arrangement("arena_crowd", [](Call& call) {
        constexpr std::uint64_t kFirstSeeded = 10001, kCrowd = 25;
        for (std::uint64_t id = kFirstSeeded; id < kFirstSeeded + kCrowd; ++id)
            if (Account* other = call.other(id))
                other->actor.nation = call.account.actor.nation;
    });
    on.arrangement("arena_won", [](Call& call) { standingOf(call).nextOutcome = kWon; });
    on.arrangement("arena_lost", [](Call& call) { standingOf(call).nextOutcome = kLost; });
    on.arrangement("arena_challenges_used", [](Call& call) { standingOf(call).challengesLeft = 0; });
    on.arrangement("arena_resting", [](Call& call) { standingOf(call).restUntil = call.now + kRestSeconds; });
    on.request(describeSeason);
    on.request(listOpponents);
    on.request(challenge);
    on.request(revenge);
    on.request(duel);
    on.request(listRanks);
    on.request(describeOwnRank);
    on.request(buyOffRest);
    on.request([](Call&, const QueryKingRewardReq&, QueryKingRewardAck& ack) { ack.king_cont_count = 0; });
});

} // namespace

ArenaStanding& standingOf(Call& call)
{
    ArenaStanding& standing = call.state<ArenaStanding>();
    if (standing.day != today(call)) {
        standing.day = today(call);
        standing.challengesLeft = ArenaStanding::kChallengesPerDay;
        standing.restsBoughtOff = 0;
    }
    return standing;
}

std::uint32_t arenaPlaceOf(const Call& call, const Account& player)
{
    return static_cast<std::uint32_t>(placeOf(ranking(call), player.actor.id) + 1);
}

void revengeInArena(Call& call, std::uint64_t opponentId, ArenaRevengeAck& ack)
{
    Account* opponent = call.other(opponentId);
    require(opponent != nullptr && opponent != &call.account, kNoSuchPlayer);
    takeChallenge(call, ack);
    ack.actor_rid = opponentId;
    describeRanked(call, *opponent, ack.oppo_info);
    ack.combat_flow_count = 1;
    const int before = standingOf(call).score;
    const bool won = fightAgainst(call, *opponent, ack.combat_flow[0]);
    ack.challenge_won = won;
    settleScores(call, *opponent, won);
    if (won)
        reportLostBattle(call, *opponent, BATTLE_REPORT_ARENA, call.account.actor.id);
    ack.change_score = standingOf(call).score - before;
    ack.add_spirit_pearl = gainSpiritPearls(call, won);
    ack.spirit_pearl = static_cast<std::int32_t>(call.account.count(GOODS_KIND_ITEM, kSpiritPearl));
    gainFury(call, won, ack);
}

/// A friendly fight: nothing of the arena changes.
void duelWith(Call& call, std::uint64_t opponentId, FriendDuelAck& ack)
{
    Account* opponent = call.other(opponentId);
    require(opponent != nullptr && opponent != &call.account, kNoSuchPlayer);
    ack.actor_rid = opponentId;
    describeRanked(call, *opponent, ack.oppo_info);
    ack.self_cultivation = cultivationOf(call, call.account);
    ack.combat_flow_count = 1;
    const bool won = fightAgainst(call, *opponent, ack.combat_flow[0]);
    ack.challenge_won = won;
    if (won)
        reportLostBattle(call, *opponent, BATTLE_REPORT_DUEL, call.account.actor.id);
    ack.add_land_pearl = won ? kLandPearlsForADuel : 0;
    if (won)
        call.account.grant(GOODS_KIND_ITEM, kLandPearl, kLandPearlsForADuel);
    ack.land_pearl = static_cast<std::int32_t>(call.account.count(GOODS_KIND_ITEM, kLandPearl));
}

} // namespace standin
