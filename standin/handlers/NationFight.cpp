// The nation war: one field for the whole world, on which the seeded players and a few hundred soldiers of all ten
// nations march between their castles and six gold mines, fight whoever of another nation stands within reach, die
// and come back at their castle. Players join, watch, march, leave, and their officers throw members off the field.
// Each second of the clock moves the field on, and every player who is on it or watches gets its whole state. Between
// two rounds the field rests, and each round begins with no score and no gold mine held.

#include "proto/nation_fight.h"
#include "standin/Feature.h"
#include "standin/handlers/NationWar.h"
#include "standin/handlers/Players.h"

#include <algorithm>
#include <cmath>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kSoldiersPerNation = 30;
constexpr std::uint64_t kFirstSoldier = 30001;
constexpr int kWalkPerSecond = 30;
constexpr int kReach = 100;
constexpr int kMineReach = 250;
constexpr int kFullHp = 10;
constexpr int kDownSeconds = 15;
constexpr int kGatherSeconds = 15; ///< after a fresh entry, before the first march
constexpr int kKillScore = 5;
constexpr int kCatchUpSeconds = 30; ///< of a field that nobody has watched for longer
constexpr std::size_t kKillsKept = 200;
constexpr int kRoundSeconds = 60 * 60, kRoundOpenSeconds = 55 * 60;
constexpr int kEdge = 2500;

enum WarCode : int { kNotInNation = 9560, kJoinWait = 9565, kDeadWait = 9566, kNotOfficial = 9567 };

struct Spot {
    int x, y;
};
// Castles by nation from 1, and the gold mines, as the client's map draws them.
constexpr Spot kCastles[] = {{0, 2400},  {1410, 1940},   {2280, 740},   {2280, -740}, {1410, -1940},
                             {0, -2400}, {-1410, -1940}, {-2280, -740}, {-2280, 740}, {-1410, 1940}};
constexpr Spot kMines[] = {{310, 1160}, {1200, 60}, {430, -1120}, {-930, -760}, {-1010, 650}, {0, 0}};

struct Unit {
    std::uint64_t id = 0;
    int nation = 0;
    int x = 0, y = 0, tx = 0, ty = 0;
    int avatarHp = kFullHp, cardHp = kFullHp;
    std::int64_t downUntil = 0; ///< 0 while alive
    std::int64_t gatherUntil = 0;
    std::int64_t damage = 0;
    bool player = false; ///< marches only where its player sends it

    void fields(Archive& a)
    {
        a("id", id)("nation", nation)("x", x)("y", y)("tx", tx)("ty", ty)("avatarHp", avatarHp)("cardHp", cardHp);
        a("downUntil", downUntil)("gatherUntil", gatherUntil)("damage", damage)("player", player);
    }
};

struct Kill {
    std::int64_t seq = 0;
    std::uint64_t killer = 0, victim = 0;
    void fields(Archive& a) { a("seq", seq)("killer", killer)("victim", victim); }
};

struct Field {
    static constexpr auto kName = "nationWar";

    std::map<std::uint64_t, Unit> units;
    std::int64_t steppedTo = 0;
    std::map<int, std::int64_t> scores; ///< by nation
    std::map<int, int> mineOwners;      ///< by mine from 1; 0 for none
    std::vector<Kill> kills;
    std::int64_t killSeq = 0;
    std::int64_t round = 0; ///< hours since the epoch, of the round that the scores and mines belong to
    bool calm = false;      ///< only players fight, each other, as a script that follows their meeting needs

    void fields(Archive& a)
    {
        a("units", units)("steppedTo", steppedTo)("scores", scores)("mineOwners", mineOwners)("kills", kills);
        a("killSeq", killSeq)("round", round)("calm", calm);
    }
};

enum class Role : int { Away, OnField, Watching, Queued };

struct WarPart {
    static constexpr auto kName = "nationWarPart";

    Role role = Role::Away;
    std::int64_t lastKillSeq = 0;
    std::int64_t nextTickAt = 0;
    int queueTicks = 0; ///< states to wait in the queue before the field takes the player

    void fields(Archive& a)
    {
        a("role", role)("lastKillSeq", lastKillSeq)("nextTickAt", nextTickAt)("queue", queueTicks);
    }
};

/// Draws that depend only on what they are about, so the field is the same whichever player's clock moves it.
std::uint32_t mix(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}

const Spot& castleOf(int nation)
{
    return kCastles[std::clamp(nation, 1, 10) - 1];
}

bool isSoldier(std::uint64_t id)
{
    return id >= kFirstSoldier && id < kFirstSoldier + 10 * kSoldiersPerNation;
}

int soldierNation(std::uint64_t id)
{
    return static_cast<int>((id - kFirstSoldier) / kSoldiersPerNation) + 1;
}

void placeAtCastle(Unit& unit)
{
    const Spot& castle = castleOf(unit.nation);
    unit.x = unit.tx = castle.x + static_cast<int>(mix(unit.id, 1) % 160) - 80;
    unit.y = unit.ty = castle.y + static_cast<int>(mix(unit.id, 2) % 160) - 80;
    unit.avatarHp = unit.cardHp = kFullHp;
    unit.downUntil = 0;
}

void seedField(const Call& call, Field& field)
{
    for (const Account* each : call.everyone())
        if (each->openId.starts_with("world-") && each->actor.nation >= 1 && each->actor.nation <= 10) {
            Unit unit{.id = each->actor.id, .nation = each->actor.nation};
            placeAtCastle(unit);
            field.units[unit.id] = unit;
        }
    for (std::uint64_t id = kFirstSoldier; isSoldier(id); ++id) {
        Unit unit{.id = id, .nation = soldierNation(id)};
        placeAtCastle(unit);
        field.units[id] = unit;
    }
}

/// A marcher that has arrived picks a gold mine, or now and then another nation's castle.
void chooseTarget(Unit& unit, std::int64_t second)
{
    const std::uint32_t draw = mix(unit.id, static_cast<std::uint64_t>(second));
    const Spot& goal = draw % 5 == 0 ? castleOf(static_cast<int>(draw / 5 % 10) + 1) : kMines[draw / 5 % 6];
    unit.tx = goal.x + static_cast<int>(draw / 60 % 200) - 100;
    unit.ty = goal.y + static_cast<int>(draw / 12000 % 200) - 100;
}

void walk(Unit& unit)
{
    const double dx = unit.tx - unit.x, dy = unit.ty - unit.y;
    const double gap = std::hypot(dx, dy);
    if (gap <= kWalkPerSecond) {
        unit.x = unit.tx;
        unit.y = unit.ty;
        return;
    }
    unit.x += static_cast<int>(std::lround(dx / gap * kWalkPerSecond));
    unit.y += static_cast<int>(std::lround(dy / gap * kWalkPerSecond));
}

void hurt(Field& field, Unit& victim, Unit& attacker, std::int64_t second)
{
    ++attacker.damage;
    // The cards take each blow and the hero every second one. A unit falls once either gauge is empty, as the client's
    // map counts it: one left standing on its hero alone would march on there unseen and fight from nowhere.
    victim.cardHp = std::max(victim.cardHp - 1, 0);
    if (victim.cardHp % 2 == 0)
        victim.avatarHp = std::max(victim.avatarHp - 1, 0);
    if (victim.cardHp > 0 && victim.avatarHp > 0)
        return;
    victim.downUntil = second + kDownSeconds;
    field.scores[attacker.nation] += kKillScore;
    field.kills.push_back({++field.killSeq, attacker.id, victim.id});
    if (field.kills.size() > kKillsKept)
        field.kills.erase(field.kills.begin());
}

void fight(Field& field, std::int64_t second)
{
    std::vector<Unit*> alive;
    for (auto& [id, unit] : field.units)
        if (unit.downUntil == 0)
            alive.push_back(&unit);
    std::vector<std::pair<Unit*, Unit*>> blows;
    for (std::size_t i = 0; i < alive.size(); ++i)
        for (std::size_t j = i + 1; j < alive.size(); ++j) {
            Unit& a = *alive[i];
            Unit& b = *alive[j];
            if (a.nation == b.nation || (field.calm && !(a.player && b.player)) || std::abs(a.x - b.x) > kReach ||
                std::abs(a.y - b.y) > kReach || std::hypot(a.x - b.x, a.y - b.y) > kReach)
                continue;
            blows.emplace_back(&b, &a);
            blows.emplace_back(&a, &b);
        }
    for (auto [victim, attacker] : blows)
        if (victim->downUntil == 0 && attacker->downUntil == 0)
            hurt(field, *victim, *attacker, second);
}

void holdMines(Field& field, std::int64_t second)
{
    for (int mine = 0; mine < 6; ++mine) {
        std::map<int, int> present;
        for (const auto& [id, unit] : field.units)
            if (unit.downUntil == 0 && std::hypot(unit.x - kMines[mine].x, unit.y - kMines[mine].y) <= kMineReach)
                ++present[unit.nation];
        int best = 0, most = 0;
        bool tie = false;
        for (const auto& [nation, count] : present) {
            if (count > most) {
                best = nation, most = count, tie = false;
            } else if (count == most) {
                tie = true;
            }
        }
        if (most > 0 && !tie)
            field.mineOwners[mine + 1] = best;
        if (second % 5 == 0 && field.mineOwners[mine + 1] != 0)
            ++field.scores[field.mineOwners[mine + 1]];
    }
}

bool isRoundOpen(std::int64_t second)
{
    return second % kRoundSeconds < kRoundOpenSeconds;
}

void stepOnce(Field& field, std::int64_t second)
{
    if (const std::int64_t round = second / kRoundSeconds; round != field.round) {
        field.round = round;
        field.scores.clear();
        field.mineOwners.clear();
    }
    // Once a round is over nobody marches, fights or earns from a mine until the next; the fallen still come back.
    const bool open = isRoundOpen(second);
    for (auto& [id, unit] : field.units) {
        // A unit stands on both gauges: one that a saved field holds standing on an empty gauge is down.
        if (unit.downUntil == 0 && (unit.cardHp == 0 || unit.avatarHp == 0))
            unit.downUntil = second + kDownSeconds;
        if (unit.downUntil != 0) {
            if (unit.downUntil <= second)
                placeAtCastle(unit);
            continue;
        }
        if (!open)
            continue;
        if (!unit.player && unit.x == unit.tx && unit.y == unit.ty && mix(unit.id, second) % 4 == 0)
            chooseTarget(unit, second);
        walk(unit);
    }
    if (!open)
        return;
    fight(field, second);
    holdMines(field, second);
}

Field& fieldOf(Call& call)
{
    Field& field = call.shared<Field>();
    if (field.units.empty())
        seedField(call, field);
    if (field.steppedTo == 0)
        field.steppedTo = call.now - 1;
    field.steppedTo = std::max(field.steppedTo, call.now - kCatchUpSeconds);
    while (field.steppedTo < call.now)
        stepOnce(field, ++field.steppedTo);
    return field;
}

template <class Info>
void listUnits(const Field& field, Info& ack, auto add)
{
    for (const auto& [id, unit] : field.units) {
        PlayerMiniInfo* info = (ack.*add)();
        if (!info)
            return;
        info->player_id = id;
        info->pos = {.x = static_cast<std::int16_t>(unit.x), .y = static_cast<std::int16_t>(unit.y)};
        info->target_pos = {.x = static_cast<std::int16_t>(unit.tx), .y = static_cast<std::int16_t>(unit.ty)};
        info->avatar_hp = static_cast<std::uint8_t>(unit.downUntil == 0 ? unit.avatarHp : 0);
        info->card_total_hp = static_cast<std::uint8_t>(unit.downUntil == 0 ? unit.cardHp : 0);
    }
}

void fillState(const Field& field, WarPart& part, NFSyncStatAck& state)
{
    listUnits(field, state, &NFSyncStatAck::add_info);
    for (int nation = 1; nation <= 10; ++nation) {
        const auto score = field.scores.find(nation);
        state.add_nation_score(static_cast<std::uint16_t>(score == field.scores.end() ? 0 : score->second));
    }
    for (int mine = 1; mine <= 6; ++mine) {
        const auto owner = field.mineOwners.find(mine);
        state.add_flag_owner(static_cast<std::uint8_t>(owner == field.mineOwners.end() ? 0 : owner->second));
    }
    for (const Kill& kill : field.kills)
        if (kill.seq > part.lastKillSeq)
            if (KillInfo* info = state.add_kill_info())
                *info = {.killer = kill.killer, .victim = kill.victim};
    part.lastKillSeq = field.killSeq;
}

/// Who watches the field or stands on it, with a session now.
std::vector<const Account*> warClients(const Call& call)
{
    std::vector<const Account*> found;
    for (const Account* each : call.online())
        if (call.readState<WarPart>(*each).role != Role::Away)
            found.push_back(each);
    return found;
}

void tick(Call& call);

void keepTicking(Call& call)
{
    WarPart& part = call.state<WarPart>();
    if (part.nextTickAt > call.now)
        return;
    part.nextTickAt = call.now + 1;
    call.later(part.nextTickAt, tick);
}

void enterField(Call& call, Field& field)
{
    Unit& unit = field.units[call.account.actor.id];
    const bool fresh = unit.id == 0 || !unit.player;
    if (fresh) {
        unit = {.id = call.account.actor.id, .nation = call.account.actor.nation, .player = true};
        placeAtCastle(unit);
        unit.gatherUntil = call.now + kGatherSeconds;
    }
}

void fillEntry(Call& call, const Field& field, NFJoinAck& ack, bool before)
{
    ack.is_in_bf = 1;
    ack.is_in_bf_before = before ? 1 : 0;
    listUnits(field, ack, &NFJoinAck::add_player_info);
    const Unit& own = field.units.at(call.account.actor.id);
    ack.pos = {.x = static_cast<std::int16_t>(own.x), .y = static_cast<std::int16_t>(own.y)};
}

void tick(Call& call)
{
    WarPart& part = call.state<WarPart>();
    if (part.role == Role::Away) {
        part.nextTickAt = 0;
        return;
    }
    Field& field = fieldOf(call);
    if (part.role == Role::Queued) {
        if (--part.queueTicks > 0) {
            call.push<NFSubInfoAck>() = {.sub_queue_size = static_cast<std::uint8_t>(part.queueTicks + 2),
                                         .my_pos = static_cast<std::uint8_t>(part.queueTicks)};
        } else {
            part.role = Role::OnField;
            enterField(call, field);
            fillEntry(call, field, call.push<NFJoinAck>(), false);
        }
    } else {
        fillState(field, part, call.push<NFSyncStatAck>());
    }
    part.nextTickAt = 0;
    keepTicking(call);
}

void join(Call& call, const NFJoinReq&, NFJoinAck& ack)
{
    require(call.account.actor.nation >= 1 && call.account.actor.nation <= 10, kNotInNation);
    WarPart& part = call.state<WarPart>();
    Field& field = fieldOf(call);
    if (part.queueTicks > 0) {
        part.role = Role::Queued;
        ack.is_in_bf = 0;
        call.push<NFSubInfoAck>() = {.sub_queue_size = static_cast<std::uint8_t>(part.queueTicks + 2),
                                     .my_pos = static_cast<std::uint8_t>(part.queueTicks)};
        keepTicking(call);
        return;
    }
    const auto known = field.units.find(call.account.actor.id);
    const bool before = part.role == Role::OnField && known != field.units.end() && known->second.player;
    part.role = Role::OnField;
    enterField(call, field);
    part.lastKillSeq = field.killSeq;
    fillEntry(call, field, ack, before);
    keepTicking(call);
}

void tellQuit(Call& call, std::uint64_t who)
{
    for (const Account* each : warClients(call))
        if (each->actor.id != who)
            call.pushTo<NFQuitNotifyAck>(*each).player_rid = who;
}

/// Takes the player's unit off the field and tells those in the war; false if it was not on it.
bool takeOff(Call& call, Field& field)
{
    if (field.units.erase(call.account.actor.id) == 0)
        return false;
    tellQuit(call, call.account.actor.id);
    return true;
}

void leave(Call& call, const NFLeaveReq&, NFLeaveAck&)
{
    Field& field = fieldOf(call);
    WarPart& part = call.state<WarPart>();
    takeOff(call, field);
    part.role = Role::Away;
    part.queueTicks = 0;
}

void observe(Call& call, const NFObserverJoinReq&, NFObserverJoinAck& ack)
{
    Field& field = fieldOf(call);
    WarPart& part = call.state<WarPart>();
    if (part.role != Role::OnField)
        part.role = Role::Watching;
    part.lastKillSeq = field.killSeq;
    listUnits(field, ack, &NFObserverJoinAck::add_player_info);
    keepTicking(call);
}

void stopWatching(Call& call, const NFObserverLeaveReq&)
{
    WarPart& part = call.state<WarPart>();
    if (part.role == Role::Watching)
        part.role = Role::Away;
}

void move(Call& call, const NFMoveReq& request, NFMoveAck&)
{
    Field& field = fieldOf(call);
    const auto found = field.units.find(call.account.actor.id);
    require(found != field.units.end() && found->second.player);
    Unit& unit = found->second;
    require(unit.downUntil == 0, kDeadWait);
    require(unit.gatherUntil <= call.now, kJoinWait);
    require(std::hypot(request.new_pos.x, request.new_pos.y) < kEdge);
    unit.tx = request.new_pos.x;
    unit.ty = request.new_pos.y;
}

void scores(Call& call, const GetNFScoreReq&, GetNFScoreAck& ack)
{
    const Field& field = fieldOf(call);
    for (int nation = 1; nation <= 10; ++nation) {
        const auto score = field.scores.find(nation);
        ack.score[ack.nation_count++] = static_cast<std::int32_t>(score == field.scores.end() ? 0 : score->second);
    }
    const std::int64_t start = call.now / kRoundSeconds * kRoundSeconds;
    ack.curr_nf_round = static_cast<std::uint16_t>(call.now / kRoundSeconds % 24 + 1);
    ack.curr_start_time = static_cast<std::uint32_t>(start);
    ack.curr_end_time = static_cast<std::uint32_t>(start + kRoundOpenSeconds);
    ack.next_start_time = static_cast<std::uint32_t>(start + kRoundSeconds);
    ack.next_end_time = static_cast<std::uint32_t>(start + kRoundSeconds + kRoundOpenSeconds);
}

/// Players of the nation first, then its soldiers, fifty at most.
void members(Call& call, const GetNFMemberListReq&, GetNFMemberListAck& ack)
{
    const Field& field = fieldOf(call);
    const int nation = call.account.actor.nation;
    std::vector<const Unit*> listed;
    for (const auto& [id, unit] : field.units)
        if (unit.nation == nation && !isSoldier(id))
            listed.push_back(&unit);
    for (const auto& [id, unit] : field.units)
        if (unit.nation == nation && isSoldier(id))
            listed.push_back(&unit);
    for (const Unit* unit : listed) {
        if (ack.member_count >= 50)
            break;
        const Account* account = isSoldier(unit->id) ? nullptr : call.other(unit->id);
        const int i = ack.member_count++;
        ack.team_member[i] = unit->id;
        ack.offline_second[i] = account ? static_cast<std::int32_t>(secondsOffline(call, *account)) : 0;
        ack.damage[i] = static_cast<std::uint64_t>(unit->damage);
    }
    for (const Account* each : call.everyone())
        if (each->actor.nation == nation && call.readState<WarPart>(*each).role == Role::Queued)
            ++ack.sub_player_count;
}

/// An officer takes members off the field; officers themselves stay.
void removeMembers(Call& call, const ModifyNFMemberReq& request, ModifyNFMemberAck& ack)
{
    const int nation = call.account.actor.nation;
    const Court court = courtOf(call, nation);
    require(request.is_add == 0);
    require(std::ranges::count(court, call.account.actor.id) > 0, kNotOfficial);
    Field& field = fieldOf(call);
    for (const std::uint64_t id : request.each_members()) {
        const auto found = field.units.find(id);
        if (found == field.units.end() || found->second.nation != nation || std::ranges::count(court, id) > 0)
            continue;
        field.units.erase(found);
        ++ack.member_count;
        if (Account* kickee = call.other(id)) {
            WarPart& part = call.stateOf<WarPart>(*kickee);
            if (part.role == Role::OnField)
                part.role = Role::Watching;
        }
        for (const Account* each : warClients(call))
            call.pushTo<NFKickNotifyAck>(*each) = {.kicker_rid = call.account.actor.id, .kickee_rid = id};
    }
}

const char* const kSyllables[] = {"an", "bo", "ci", "da", "en", "fu", "gi", "ho", "iv", "ju", "ka", "lo",
                                  "mi", "no", "or", "pa", "qu", "ri", "so", "tu", "ul", "ve", "wo", "ys"};

} // namespace

void leaveTheField(Call& call)
{
    // Neither seeded nor stepped: a field that nobody has opened has no one on it.
    if (takeOff(call, call.shared<Field>()))
        call.state<WarPart>().role = Role::Away;
}

bool describeSoldier(std::uint64_t id, QueryPlayerExtraInfoAck& ack)
{
    if (!isSoldier(id))
        return false;
    const std::uint32_t draw = mix(id, 7);
    std::string name;
    for (int part = 0; part < 3; ++part)
        name += kSyllables[(draw >> (part * 5)) % std::size(kSyllables)];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    ombrel_kbr::setText(ack.name, name);
    ack.avatar = 11001 + static_cast<std::int32_t>(draw % 4);
    ack.level = static_cast<std::uint16_t>(10 + draw % 40);
    ack.nation = static_cast<std::uint8_t>(soldierNation(id));
    ack.gear_score = static_cast<std::int32_t>(800 + draw % 2000);
    return true;
}

const Feature kNationFight("nationFight", [](Routes& on) {
    on.request(join);
    on.request(leave);
    on.request(observe);
    on.request(stopWatching);
    on.request(move);
    on.request(scores);
    on.request(members);
    on.request(removeMembers);
    // Only players fight, and only each other, so that the feed shows their fights alone and a player who marches
    // meets no one on the way.
    on.arrangement("nation_war_calm", [](Call& call) { fieldOf(call).calm = true; });
    // The next entry waits in the queue for three states.
    on.arrangement("nation_war_queue", [](Call& call) { call.state<WarPart>().queueTicks = 3; });
});

} // namespace standin
