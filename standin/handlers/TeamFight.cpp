// Team fights: rooms of three that belong to no one account, which players open, join, leave, lock and advertise,
// and into which friends are invited; the fight that the server plays out for a full, ready room, stage by stage; the
// records that each member fetches and plays back; the reward cards that each member turns, two a round; and the
// rankings of the teams. Seeded players accept every invitation and are ready at once, lead rooms of their own that
// fill the list of rooms to join, and turn their reward cards as soon as the fight is over.

#include "proto/combat.h"
#include "proto/login.h"
#include "proto/team_fight.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Friends.h"
#include "standin/handlers/Players.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

namespace code {
// Handed to `require` as the reason for a refusal.
constexpr int kNoSuchRoom = 32001;
constexpr int kRoomFull = 32002;
constexpr int kAlreadyInRoom = 32003;
constexpr int kNotInRoom = 32004;
constexpr int kNotLeader = 32005;
constexpr int kNotReady = 32006;
constexpr int kNoFightsLeft = 32007;
constexpr int kClosed = 32008;
constexpr int kNoClaimLeft = 32009;
constexpr int kPrivateRoom = 32010;
} // namespace code

constexpr int kMembers = 3;
constexpr int kFightsPerDay = 2;
constexpr int kClaimsPerRound = 2;
constexpr int kCardsPerRound = 6;
constexpr int kStages = 6;
constexpr int kRecordsPerStage = 5;
// Counted from the opening of the room: 30 * 60 = 1800 seconds. Nothing that happens in the room
// extends it.
constexpr std::int64_t kRoomSeconds = 30 * 60;
constexpr int kSeededRooms = 3;
constexpr int kMostRandomRooms = 5;
constexpr std::size_t kRankPage = 10;
// Spaces the record ids of one fight from those of the next. A fight has at most 6 stages * 5
// records = 30, which must stay below this number.
constexpr std::uint64_t kRecordsPerFight = 100;
/// Low, or high for a formation of five cards.
constexpr int kHighFormation = 5;
/// Monster leaders of the fight's stages, rows of MonsterCharacter.
constexpr std::array kStageLeaders{3, 3, 2, 2, 1, 1};

// `members` and `ready` are parallel: whoever empties a slot must clear both, or the next player
// to take it would come in ready. Slots do not shift when someone leaves, and the room goes when
// its leader does.
struct Room {
    std::int32_t id = 0;
    bool isPublic = false;
    std::int64_t destroyAt = 0;
    std::string message;
    std::array<std::uint64_t, kMembers> members{}; ///< slot 0 the leader; 0 an empty slot
    std::array<bool, kMembers> ready{};

    void fields(Archive& archive)
    {
        archive("id", id)("isPublic", isPublic)("destroyAt", destroyAt)("message", message)("members", members)("ready",
                                                                                                                ready);
    }
    int memberCount() const
    {
        // The lambda returns the id itself, so anything but 0 counts as a taken slot.
        return static_cast<int>(std::ranges::count_if(members, [](auto id) { return id; }));
    }
    // Actor 0 is ruled out first, because it would otherwise match any empty slot.
    bool holds(std::uint64_t actor) const { return actor != 0 && std::ranges::count(members, actor) > 0; }
};

// One member's claims in a reward round. `untakenCard` reads them across all members to learn
// which cards are gone, so there is no separate mark on the card itself.
struct Pick {
    std::uint64_t actor = 0;
    std::vector<int> cards; ///< indices into the round's goods, in the order turned

    void fields(Archive& archive) { archive("actor", actor)("cards", cards); }
};

struct RewardRound {
    std::vector<normal_goods> goods; ///< the six cards
    // The order matters: `describeRewards` fills the client's slots by position.
    std::vector<Pick> picks;         ///< one for each member, in slot order

    void fields(Archive& archive) { archive("goods", goods)("picks", picks); }
};

/// A fought team fight: its armies as they stood, which replay its records alike on every request.
struct Fight {
    std::uint64_t id = 0;
    int difficulty = 0;
    // Record n is fought with seed + n, so this one number is enough to repeat each record.
    std::uint32_t seed = 0;
    std::int64_t time = 0;
    std::array<std::uint64_t, kMembers> members{};
    // Taken when the fight starts, so what members do to their teams afterwards does not alter a
    // replay.
    std::array<Army, kMembers> armies{};
    int records = 0;
    int stagesPassed = 0;
    // One round for each stage passed, so a team that falls at the first stage has none.
    std::vector<RewardRound> rewards;

    // Undoes `recordId`: 705 is fight 7, record 5, and counts only if that fight has at least 5
    // records. 700 is refused, since numbers within a fight start at 1.
    bool holdsRecord(std::uint64_t recordId) const
    {
        const auto index = recordId % kRecordsPerFight;
        return recordId / kRecordsPerFight == id && index >= 1 && static_cast<int>(index) <= records;
    }
    void fields(Archive& archive)
    {
        archive("id", id)("difficulty", difficulty)("seed", seed)("time", time)("members", members)("armies", armies)(
            "records", records)("stagesPassed", stagesPassed)("rewards", rewards);
    }
};

// The state that all accounts share. Ids are raised before use, so they start at 1 and 0 can mean
// "no fight" in `TeamFighter`. The maps keep references to an entry valid while others come and
// go, which the handlers rely on.
struct TeamFightWorld {
    static constexpr auto kName = "teamFights";

    std::map<std::int32_t, Room> rooms;
    std::int32_t lastRoomId = 0;
    std::map<std::uint64_t, Fight> fights;
    std::uint64_t lastFightId = 0;
    bool seededFights = false; ///< the seeded players' fights that fill the rankings from the start

    void fields(Archive& archive)
    {
        archive("rooms", rooms)("lastRoomId", lastRoomId)("fights", fights)("lastFightId", lastFightId)("seededFights",
                                                                                                        seededFights);
    }
};

/// One player's part: today's fights, the last fight and how far its records have been played.
struct TeamFighter {
    static constexpr auto kName = "teamFighter";

    // No real day, so the first look through `fighterOf` sets the current one.
    std::int64_t day = -1;
    int todayTimes = 0;
    std::uint64_t lastFight = 0;
    // Set to 0 by a new fight and then moved by the client's own reports; the server does not
    // follow the playback.
    int recordPlayed = 0;
    bool closed = false; ///< the daily window is shut for this player
    /// An arrangement's fight still to be made, once the account has a team: "rewards", "card rewards" or "record".
    std::string leftOver;

    void fields(Archive& archive)
    {
        archive("day", day)("todayTimes", todayTimes)("lastFight", lastFight)("recordPlayed", recordPlayed)(
            "closed", closed)("leftOver", leftOver);
    }
};

TeamFightWorld& world(Call& call)
{
    auto& shared = call.shared<TeamFightWorld>();
    // Rooms expire here and not by a timer: each look at the world first drops those whose time
    // has come. Going to the shared state directly would still show them.
    std::erase_if(shared.rooms, [&](const auto& each) { return each.second.destroyAt <= call.now; });
    return shared;
}

// Resets the daily count at the first look on a new day. The last fight stays, so its records and
// rewards remain within reach after midnight.
TeamFighter& fighterOf(Call& call, const Account& whose)
{
    TeamFighter& fighter = call.stateOf<TeamFighter>(whose);
    if (fighter.day != today(call)) {
        fighter.day = today(call);
        fighter.todayTimes = 0;
    }
    return fighter;
}

// Creating, entering and inviting all ask this first, which keeps a player in one room at a time.
// The pointer leads into the map and dies with the room.
Room* roomOf(TeamFightWorld& shared, std::uint64_t actor)
{
    for (auto& [id, room] : shared.rooms)
        if (room.holds(actor))
            return &room;
    return nullptr;
}

void describeRoom(Call& call, const Room& room, TeamFightRoomInfo& info)
{
    info = {};
    info.room_id = room.id;
    info.is_public = room.isPublic ? 1 : 0;
    info.destroy_ts = static_cast<std::int32_t>(room.destroyAt);
    ombrel_kbr::setText(info.message, room.message);
    for (int slot = 0; slot < kMembers; ++slot) {
        // An empty slot, or a member whose account is not found, stays blank at its own position,
        // so the others keep theirs.
        const Account* member = room.members[slot] ? call.other(room.members[slot]) : nullptr;
        if (!member)
            continue;
        describePlayer(call, *member, info.actor_list[slot]);
        info.actor_list[slot].is_ready = room.ready[slot] ? 1 : 0;
    }
}

/// Tells every member who has a session how the room stands; `gone` hears it too, as one who is no longer in it.
void tellMembers(Call& call, const Room& room, std::uint64_t gone = 0)
{
    // Described once and copied to each listener, since they all get the same view.
    TeamFightRoomInfo info;
    describeRoom(call, room, info);
    // Slots may hold 0, and so does `gone` by default; the loop skips those.
    std::vector<std::uint64_t> told(room.members.begin(), room.members.end());
    told.push_back(gone);
    for (const std::uint64_t id : told)
        if (const Account* member = id ? call.other(id) : nullptr; member && call.isOnline(*member))
            call.pushTo<TeamFightRoomMembersAck>(*member).room_info = info;
}

int difficultyOf(const Account& leader)
{
    // Empty places in the team hold 0 and do not count: five cards make the fight hard, four make
    // it easy.
    const auto cards = std::ranges::count_if(leader.team, [](std::uint32_t id) { return id != 0; });
    return cards == kHighFormation ? TFIGHT_DIFFICULTY_HIGH : TFIGHT_DIFFICULTY_LOW;
}

/// The monsters of a stage, stronger at each stage and on the hard side.
Army musterStage(Call& call, int difficulty, int stage, int level)
{
    // A percentage: 70 at the first stage and 70 + 45 * 5 = 295 at the last, or 95 and 320 on the
    // hard side.
    const int strength = 70 + 45 * stage + (difficulty == TFIGHT_DIFFICULTY_HIGH ? 25 : 0);
    Army monsters;
    monsters.hero.leader_id = static_cast<std::uint64_t>(kStageLeaders[stage]);
    monsters.hero.level = level;
    // Multiplied before dividing to keep whole numbers exact: level 10 at strength 70 gives 150 *
    // 10 * 70 / 100 = 1050.
    monsters.hero.hp_now = monsters.hero.hp_max = 150 * level * strength / 100;
    const auto& cards = call.tables.table<qv_res::MonsterCard>();
    int slot = 0;
    for (const auto& monster : cards) {
        // The six stages ask for 2, 2, 3, 3, 4 and 4 monsters, never more than an army holds. A
        // short table simply leaves slots unfilled.
        if (slot == 2 + stage / 2 || slot == Army::kSize)
            break;
        // Even stages take monsters with even ids and odd stages those with odd ids, so
        // neighbouring stages differ. Nothing here is random, which a faithful replay depends on.
        if ((monster.id + stage) % 2 != 0)
            continue;
        Fighter& fighter = monsters.fighters[slot] = Fighter::of(call, monster.cardId, level, strength);
        // Gives each monster of the fight its own card id: stage 3, slot 1 becomes 8000031.
        fighter.card.id = 8'000'000U + static_cast<std::uint32_t>(stage * 10 + slot);
        fighter.card.ptt_id = monster.id;
        ++slot;
    }
    return monsters;
}

/// Plays the whole fight: the members take turns against each stage's monsters, whose wounds stay, until a stage
/// stands after five records or all six have fallen. Each record goes to `onRecord` when given.
void playOut(Call& call, Fight& fight, const std::function<void(int, CombatFlow&)>& onRecord = {})
{
    // The monsters match the highest level among the three heroes, and at least level 1.
    int level = 1;
    for (const Army& army : fight.armies)
        level = std::max(level, army.hero.level);
    int record = 0;
    // Starts from nothing each time, so the same fight can be played out again for a replay.
    fight.stagesPassed = 0;
    for (int stage = 0; stage < kStages; ++stage) {
        // Mustered once for the stage and outside the loop over turns, which is what lets wounds
        // carry from one record to the next.
        Army monsters = musterStage(call, fight.difficulty, stage, level);
        bool passed = false;
        // `record` runs on through all stages while `turn` starts again at each. Both are raised
        // after a winning turn too, so the total is right when the loop ends.
        for (int turn = 0; turn < kRecordsPerStage && !passed; ++turn, ++record) {
            // A copy, so each member starts a record in full strength. Turns follow the record
            // number: if stage 0 takes 2 records, stage 1 opens with the member in slot 2.
            Army attacker = fight.armies[record % kMembers];
            CombatFlow flow{};
            // The seed depends on the record's number alone, so the order and count of records
            // must not change if old fights are to replay alike.
            const BattleReport report = recordFight(call.tables, attacker, monsters, fight.seed + record, flow);
            passed = report.attackerWon;
            if (onRecord)
                onRecord(record, flow);
        }
        if (!passed)
            break;
        ++fight.stagesPassed;
    }
    fight.records = record;
}

// Takes an index from 0 and numbers from 1: index 0 of fight 7 is 701. `holdsRecord` and the
// record request undo this, so the three must change together.
std::uint64_t recordId(const Fight& fight, int index)
{
    return fight.id * kRecordsPerFight + static_cast<std::uint64_t>(index) + 1;
}

RewardRound drawRewards(Call& call, const Fight& fight)
{
    RewardRound round;
    const auto& goods = call.tables.table<qv_res::Goods>();
    for (int card = 0; card < kCardsPerRound; ++card) {
        normal_goods reward{};
        // Cards 2 and 5 are hero fragments and the other four are items; without card templates
        // all six are items.
        if (card % 3 == 2 && !call.cardTemplates.empty()) {
            reward.item_type = GOODS_KIND_CARD_FRAGMENT;
            reward.item_ptt_id = call.random.pick(call.cardTemplates).first;
            reward.item_count = call.random.between(1, 3);
        } else {
            reward.item_type = GOODS_KIND_ITEM;
            reward.item_ptt_id = static_cast<std::int32_t>(call.random.pick(goods).id);
            reward.item_count = call.random.between(1, 5);
        }
        round.goods.push_back(reward);
    }
    // Each member gets an empty pick now, so claiming can look it up instead of adding one.
    for (const std::uint64_t member : fight.members)
        round.picks.push_back({.actor = member});
    return round;
}

/// A card of the round that nobody has turned, at random.
int untakenCard(Call& call, const RewardRound& round)
{
    // Three members with two claims each make exactly the six cards of a round, so a member with a
    // claim left finds a card.
    std::vector<int> free;
    for (int card = 0; card < kCardsPerRound; ++card)
        if (std::ranges::none_of(round.picks,
                                 [card](const Pick& pick) { return std::ranges::count(pick.cards, card); }))
            free.push_back(card);
    require(!free.empty(), code::kNoClaimLeft);
    return call.random.pick(free);
}

/// Seeded members turn both their cards of every round at once.
void seededPick(Call& call, Fight& fight)
{
    for (RewardRound& round : fight.rewards)
        for (Pick& pick : round.picks)
            if (const Account* member = call.other(pick.actor); member && isSeeded(*member))
                while (std::ssize(pick.cards) < kClaimsPerRound)
                    pick.cards.push_back(untakenCard(call, round));
}

// Makes, plays and stores a fight, then marks it as the last one of each member. It does not look
// at the daily limit; creating and entering a room do that.
Fight& fightTogether(Call& call, const std::array<std::uint64_t, kMembers>& members)
{
    auto& shared = world(call);
    Fight fight;
    fight.id = ++shared.lastFightId;
    fight.seed = static_cast<std::uint32_t>(call.random.between(0, 1'000'000));
    fight.time = call.now;
    fight.members = members;
    const Account* leader = call.other(members[0]);
    require(leader != nullptr);
    // The leader's formation alone decides how hard the fight is for the whole team.
    fight.difficulty = difficultyOf(*leader);
    for (int slot = 0; slot < kMembers; ++slot) {
        const Account* member = call.other(members[slot]);
        require(member != nullptr);
        fight.armies[slot] = armyOf(call, *member);
    }
    // Has to come before the rewards, as it sets the number of stages passed.
    playOut(call, fight);
    for (int stage = 0; stage < fight.stagesPassed; ++stage)
        fight.rewards.push_back(drawRewards(call, fight));
    // Needs the reward rounds to be there, and must be done before the fight is copied into the
    // map.
    seededPick(call, fight);
    for (const std::uint64_t id : members) {
        // The accounts were checked in the loop above, so the lookup can be used directly.
        TeamFighter& member = fighterOf(call, *call.other(id));
        ++member.todayTimes;
        member.lastFight = fight.id;
        member.recordPlayed = 0;
    }
    // Returns the stored entry and not the local one, so changes made by a caller last.
    return shared.fights[fight.id] = fight;
}

/// Into a reply that has `reward_rounds` and `reward_list`.
template <class Reply>
void describeRewards(const Fight& fight, Reply& ack)
{
    ack.reward_rounds = 0;
    for (const RewardRound& round : fight.rewards) {
        // Each entry is cleared before it is filled. There is one round for each stage passed, so
        // at most six are written.
        TeamFightReward& reward = ack.reward_list[ack.reward_rounds++] = {};
        for (int card = 0; card < kCardsPerRound && card < std::ssize(round.goods); ++card)
            reward.reward_all[card] = round.goods[card];
        for (int slot = 0; slot < kMembers && slot < std::ssize(round.picks); ++slot) {
            const Pick& pick = round.picks[slot];
            TeamFightActorReward& member = reward.actor_reward[slot];
            member.actor_id = pick.actor;
            // Card index 0 is a real card, so only this count tells the client which of the two
            // indices below mean something.
            member.got_num = static_cast<std::uint8_t>(pick.cards.size());
            if (!pick.cards.empty())
                member.reward_idx1 = static_cast<std::uint8_t>(pick.cards[0]);
            if (pick.cards.size() > 1)
                member.reward_idx2 = static_cast<std::uint8_t>(pick.cards[1]);
        }
    }
}

void describeStart(const Fight& fight, TeamFightStartAck& ack)
{
    ack.combat_num = 0;
    // The ids come in playing order, and their number is that of the records fought.
    for (int record = 0; record < fight.records; ++record)
        ack.record_ids[ack.combat_num++] = recordId(fight, record);
    describeRewards(fight, ack);
}

/// Every card of every round holds a card of the player's own to win.
void dealCardsOnly(Call& call, Fight& fight)
{
    // Swaps only the goods. The cards that seeded members have turned stay turned, since picks
    // hold indices and not goods.
    for (RewardRound& round : fight.rewards)
        for (normal_goods& goods : round.goods)
            goods = {.item_type = GOODS_KIND_CARD,
                     .item_ptt_id = call.random.pick(call.cardTemplates).first,
                     .item_count = 1};
}

/// The fight that an arrangement asked for, fought beside two seeded players.
void makeLeftOverFight(Call& call)
{
    TeamFighter& own = fighterOf(call, call.account);
    // Without a team there is nothing to fight with, so the request stays noted for a later look
    // at the status.
    if (own.leftOver.empty() || call.account.team.empty())
        return;
    // The player takes slot 0 and so leads; the loop fills the other two with the first seeded
    // players who have a team.
    std::array<std::uint64_t, kMembers> members{call.account.actor.id};
    int slot = 1;
    for (const Account* each : call.everyone())
        if (slot < kMembers && isSeeded(*each) && !each->team.empty())
            members[slot++] = each->actor.id;
    require(slot == kMembers);
    const Fight& fight = fightTogether(call, members);
    // For "record" a fight of 12 records is marked as played up to 11, which leaves the last one
    // to watch. The other kinds count as watched to the end.
    own.recordPlayed = own.leftOver == "record" ? std::max(fight.records - 1, 0) : fight.records;
    if (own.leftOver == "card rewards")
        dealCardsOnly(call, world(call).fights.at(fight.id));
    // Cleared last, so the fight is made once and later looks at the status only show it.
    own.leftOver.clear();
}

void describeStatus(Call& call, TeamFightStatusAck& ack)
{
    // Must come first: it may set the last fight that the lines below look up.
    makeLeftOverFight(call);
    TeamFighter& own = fighterOf(call, call.account);
    auto& shared = world(call);
    ack.today_times = own.todayTimes;
    // A player who has not fought holds 0, which no fight has, and gets a status without records
    // or rewards.
    if (const auto found = shared.fights.find(own.lastFight); found != shared.fights.end()) {
        const Fight& fight = found->second;
        ack.record_played = own.recordPlayed;
        for (int record = 0; record < fight.records; ++record)
            ack.record_ids[ack.combat_num++] = recordId(fight, record);
        describeRewards(fight, ack);
        // Goes over all three slots, so the player is among the teammates too.
        for (int slot = 0; slot < kMembers; ++slot)
            if (const Account* mate = call.other(fight.members[slot]))
                describePlayer(call, *mate, ack.teammates[slot]);
    }
    if (const Room* room = roomOf(shared, call.account.actor.id))
        describeRoom(call, *room, ack.room_info);
}

// The common start of handlers that act on the caller's room; being in none is refused here, so
// they need no null check.
Room& ownRoom(Call& call)
{
    Room* room = roomOf(world(call), call.account.actor.id);
    require(room != nullptr, code::kNotInRoom);
    return *room;
}

// Does not check whether the leader is in another room; both callers ask `roomOf` before.
Room& openRoom(Call& call, const Account& leader, bool isPublic)
{
    auto& shared = world(call);
    Room room;
    room.id = ++shared.lastRoomId;
    room.isPublic = isPublic;
    room.destroyAt = call.now + kRoomSeconds;
    room.members[0] = leader.actor.id;
    // The leader is ready from the start, so only the others need to say so.
    room.ready[0] = true;
    return shared.rooms[room.id] = room;
}

/// Puts a player into the room's first empty slot.
void admit(Room& room, std::uint64_t actor, bool ready)
{
    // 0 marks an empty slot, so finding none means the room is full. Places freed by someone who
    // left are filled from the front.
    const auto slot = std::ranges::find(room.members, 0);
    require(slot != room.members.end(), code::kRoomFull);
    const auto index = slot - room.members.begin();
    *slot = actor;
    room.ready[index] = ready;
}

/// Seeded leaders keep a few public rooms open for anyone to join.
void keepSeededRooms(Call& call)
{
    // Tops up to three: with one such room open, two more are made, provided enough seeded players
    // have a team and are in no room.
    auto& shared = world(call);
    int open = 0;
    for (const auto& [id, room] : shared.rooms)
        if (const Account* leader = call.other(room.members[0]); leader && isSeeded(*leader))
            ++open;
    for (const Account* each : call.everyone()) {
        if (open >= kSeededRooms)
            break;
        if (!isSeeded(*each) || roomOf(shared, each->actor.id) || each->team.empty())
            continue;
        Room& room = openRoom(call, *each, true);
        room.message = "Anyone welcome!";
        ++open;
    }
}

/// Teams of seeded players have fought before anyone asks for a ranking.
void seedRankings(Call& call)
{
    constexpr int kSeededTeams = 8;
    // Raises the flag and reads its old value at once, so the teams are made a single time for the
    // shared world.
    if (std::exchange(world(call).seededFights, true))
        return;
    std::vector<std::uint64_t> seeded;
    for (const Account* each : call.everyone())
        if (isSeeded(*each) && !each->team.empty())
            seeded.push_back(each->actor.id);
    // Takes the players three by three without sharing any: ten of them give three teams and leave
    // one over, and eight teams need 24.
    for (int team = 0; team < kSeededTeams && (team + 1) * kMembers <= std::ssize(seeded); ++team) {
        const std::array members{seeded[team * kMembers], seeded[team * kMembers + 1], seeded[team * kMembers + 2]};
        Fight& fight = fightTogether(call, members);
        // Half of them fought on the hard side.
        fight.difficulty = team % 2 ? TFIGHT_DIFFICULTY_HIGH : TFIGHT_DIFFICULTY_LOW;
        // Fights made for the rankings should not use up these players' fights of the day, which
        // `fightTogether` has just counted.
        for (const std::uint64_t id : members)
            fighterOf(call, *call.other(id)).todayTimes = 0;
    }
}

// Asks the list of `player` only; the other side's list is not looked at.
bool isFriendOf(Call& call, const Account& player, std::uint64_t other)
{
    return call.readState<Friends>(player).has(other);
}

// A friend in any slot is enough, not just as leader.
bool isFriendsRoom(Call& call, const Room& room)
{
    return std::ranges::any_of(room.members,
                               [&](std::uint64_t member) { return isFriendOf(call, call.account, member); });
}

/// A room with a place free, which the player is not in.
bool isOpenTo(const Call& call, const Room& room)
{
    return room.memberCount() < kMembers && !room.holds(call.account.actor.id);
}

const Feature kTeamFight("teamFight", [](Routes& on) {
    // What the room did while the player's link was down, such as a member made ready, is told again once it is back.
    on.fill([](Call& call, ActorQuickLoginAck&) {
        // A player who is in no room is sent nothing.
        if (const Room* room = roomOf(world(call), call.account.actor.id))
            describeRoom(call, *room, call.push<TeamFightRoomMembersAck>().room_info);
    });
    on.request([](Call& call, const TeamFightTimeReq&, TeamFightTimeAck& ack) {
        const std::int64_t dayStart = today(call) * kSecondsPerDay;
        const bool closed = fighterOf(call, call.account).closed;
        // The window is the whole of today, or for a shut player the whole of yesterday, so that
        // it has already ended.
        ack.start_ts = static_cast<std::int32_t>(closed ? dayStart - kSecondsPerDay : dayStart);
        ack.end_ts = static_cast<std::int32_t>((closed ? dayStart : dayStart + kSecondsPerDay) - 1);
    });
    on.request([](Call& call, const TeamFightStatusReq&, TeamFightStatusAck& ack) { describeStatus(call, ack); });
    on.request([](Call& call, const TeamFightGetFriendRoomsReq&, TeamFightGetFriendRoomsAck& ack) {
        // Private rooms are listed too, since a friend inside is enough to be let in.
        for (auto& [id, room] : world(call).rooms)
            if (isFriendsRoom(call, room) && isOpenTo(call, room) &&
                ack.count < static_cast<std::int32_t>(std::size(ack.room_list)))
                describeRoom(call, room, ack.room_list[ack.count++]);
    });
    // The friends' rooms are listed apart, and the client lists both one after the other: none of them here.
    on.request([](Call& call, const TeamFightGetRandomRoomsReq&, TeamFightGetRandomRoomsAck& ack) {
        // Done before the search, so that there are seeded rooms to find.
        keepSeededRooms(call);
        for (auto& [id, room] : world(call).rooms)
            if (room.isPublic && !isFriendsRoom(call, room) && isOpenTo(call, room) && ack.count < kMostRandomRooms)
                describeRoom(call, room, ack.room_list[ack.count++]);
    });
    on.request([](Call& call, const TeamFightCreateRoomReq&, TeamFightCreateRoomAck& ack) {
        require(!roomOf(world(call), call.account.actor.id), code::kAlreadyInRoom);
        require(fighterOf(call, call.account).todayTimes < kFightsPerDay, code::kNoFightsLeft);
        // A new room is private until its leader opens it up.
        Room& room = openRoom(call, call.account, false);
        ack.room_id = room.id;
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightEnterRoomReq& request, TeamFightEnterRoomAck&) {
        auto& shared = world(call);
        require(!roomOf(shared, call.account.actor.id), code::kAlreadyInRoom);
        require(fighterOf(call, call.account).todayTimes < kFightsPerDay, code::kNoFightsLeft);
        // Looking through `world` has already dropped expired rooms, so an old id is refused like
        // one that never was.
        const auto found = shared.rooms.find(request.room_id);
        require(found != shared.rooms.end(), code::kNoSuchRoom);
        Room& room = found->second;
        const bool invitedByFriend = std::ranges::any_of(
            room.members, [&](std::uint64_t member) { return isFriendOf(call, call.account, member); });
        require(room.isPublic || invitedByFriend, code::kPrivateRoom);
        // Whoever enters has to declare being ready; only the leader and seeded guests start that
        // way.
        admit(room, call.account.actor.id, false);
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightLeaveRoomReq&, TeamFightLeaveRoomAck&) {
        Room& room = ownRoom(call);
        const std::uint64_t self = call.account.actor.id;
        if (room.members[0] == self) {
            // A leader who goes takes the room along.
            Room gone = room;
            world(call).rooms.erase(room.id);
            // Each former member is shown the room with nobody in it and hears of it through
            // `gone`, being no longer listed.
            Room empty = gone;
            empty.members = {};
            for (const std::uint64_t member : gone.members)
                if (member != self)
                    tellMembers(call, empty, member);
            return;
        }
        const auto slot = std::ranges::find(room.members, self) - room.members.begin();
        room.members[slot] = 0;
        room.ready[slot] = false;
        // Sent after the slot is cleared, so it reaches only those who stay; the one who leaves
        // has the reply.
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightKickReq& request, TeamFightKickAck& ack) {
        Room& room = ownRoom(call);
        require(room.members[0] == call.account.actor.id, code::kNotLeader);
        ack.kickee_rid = request.kickee_rid;
        // Starts at 1, so leaders cannot remove themselves; they leave instead, which closes the
        // room.
        for (int slot = 1; slot < kMembers; ++slot)
            if (room.members[slot] == request.kickee_rid && request.kickee_rid != 0) {
                room.members[slot] = 0;
                room.ready[slot] = false;
                tellMembers(call, room, request.kickee_rid);
            }
    });
    on.request([](Call& call, const TeamFightReadyReq&, TeamFightReadyAck&) {
        Room& room = ownRoom(call);
        // `ownRoom` has found the player in this room, so the search succeeds and the index is
        // valid.
        room.ready[std::ranges::find(room.members, call.account.actor.id) - room.members.begin()] = true;
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightRoomPublicReq& request, TeamFightRoomPublicAck&) {
        Room& room = ownRoom(call);
        require(room.members[0] == call.account.actor.id, code::kNotLeader);
        room.isPublic = request.is_public != 0;
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightRoomMsgReq& request, TeamFightRoomMsgAck&) {
        Room& room = ownRoom(call);
        require(room.members[0] == call.account.actor.id, code::kNotLeader);
        room.message = std::string(ombrel_kbr::textOf(request.msg));
        tellMembers(call, room);
    });
    on.request([](Call& call, const TeamFightGetFriendListReq&, TeamFightGetFriendListAck& ack) {
        auto& shared = world(call);
        for (const std::uint64_t id : call.readState<Friends>(call.account).friends) {
            const Account* mate = call.other(id);
            // Friends who sit in a room already are left out, as are those beyond the size of the
            // list.
            if (!mate || roomOf(shared, id) || ack.num >= static_cast<std::int32_t>(std::size(ack.friend_list)))
                continue;
            ActorFriendInfo& info = ack.friend_list[ack.num++] = {};
            describePlayer(call, *mate, info);
        }
    });
    on.request([](Call& call, const TeamFightInviteReq& request, TeamFightInviteAck& ack) {
        Room& room = ownRoom(call);
        for (const std::uint64_t id : request.each_invitee_rid()) {
            Account* invitee = call.other(id);
            // Ids that are unknown, the player's own or not on the player's friend list are passed
            // over without failing the rest.
            if (!invitee || invitee == &call.account || !isFriendOf(call, call.account, id))
                continue;
            // The reply has one place for an id, so after several invitations it holds the last
            // one.
            ack.invitee_rid = id;
            if (isSeeded(*invitee)) {
                // The room may have filled up earlier in this same loop, so space is checked for
                // each guest.
                if (room.memberCount() < kMembers && !roomOf(world(call), id)) {
                    admit(room, id, true);
                    tellMembers(call, room);
                }
            } else if (call.isOnline(*invitee)) {
                // Only a notice: the invited player joins through the ordinary request to enter,
                // with all its checks.
                auto& notice = call.pushTo<TeamFightInviteNotifyAck>(*invitee);
                notice.inviter_rid = call.account.actor.id;
                notice.inviter_room_id = room.id;
            }
        }
    });
    on.request([](Call& call, const TeamFightStartReq&, TeamFightStartAck& ack) {
        require(fighterOf(call, call.account).closed == false, code::kClosed);
        Room& room = ownRoom(call);
        require(room.memberCount() == kMembers && std::ranges::all_of(room.ready, std::identity{}), code::kNotReady);
        // Copied before the room is erased on the next line, which would leave `room` dangling.
        const auto members = room.members;
        world(call).rooms.erase(room.id);
        const Fight& fight = fightTogether(call, members);
        describeStart(fight, ack);
        // The others' clients learn of it as this one does, and play the records themselves.
        for (const std::uint64_t id : members)
            if (const Account* member = call.other(id); member && id != call.account.actor.id && call.isOnline(*member))
                describeStart(fight, call.pushTo<TeamFightStartAck>(*member));
    });
    on.request([](Call& call, const CombatRecordGetReq& request, CombatRecordGetAck& ack) {
        auto& shared = world(call);
        const auto found = shared.fights.find(request.record_id / kRecordsPerFight);
        require(found != shared.fights.end() && found->second.holdsRecord(request.record_id));
        // Playing out rewrites the counts in the fight, so it is done on a copy and the stored one
        // stays as it was.
        Fight fight = found->second;
        const int wanted = static_cast<int>(request.record_id % kRecordsPerFight) - 1;
        ack.record_id = request.record_id;
        // The whole fight is played again, because wounds carry over and a later record cannot be
        // made without the earlier ones. Only the wanted one is kept: id 703 asks for index 2.
        playOut(call, fight, [&](int record, CombatFlow& flow) {
            if (record == wanted)
                ack.record = flow;
        });
    });
    on.request([](Call& call, const TeamFightRecordPlayedReq& request) {
        TeamFighter& own = fighterOf(call, call.account);
        const auto& fights = world(call).fights;
        const auto found = fights.find(own.lastFight);
        // 0 means none played and the full count means all of them, so both ends are allowed.
        require(found != fights.end() && request.round >= 0 && request.round <= found->second.records);
        own.recordPlayed = request.round;
    });
    on.request([](Call& call, const TeamFightRecieveRewardReq& request, TeamFightRecieveRewardAck& ack) {
        TeamFighter& own = fighterOf(call, call.account);
        auto& fights = world(call).fights;
        const auto found = fights.find(own.lastFight);
        // Rewards can be claimed only from the player's last fight; a new one puts the older out
        // of reach.
        require(found != fights.end());
        Fight& fight = found->second;
        require(request.reward_round >= 0 && request.reward_round < std::ssize(fight.rewards));
        RewardRound& round = fight.rewards[request.reward_round];
        const auto pick = std::ranges::find(round.picks, call.account.actor.id, &Pick::actor);
        // Two cards a round for each member, and none for someone who was not in the fight.
        require(pick != round.picks.end() && std::ssize(pick->cards) < kClaimsPerRound, code::kNoClaimLeft);
        // The server picks the card at random, and the reply's index tells the client which one to
        // turn over.
        const int card = untakenCard(call, round);
        pick->cards.push_back(card);
        const normal_goods& goods = round.goods[card];
        grantAsReward(call.account, goods.item_type, goods.item_ptt_id, goods.item_count, ack.info);
        ack.index = card;
        for (const std::uint64_t id : fight.members)
            if (const Account* member = call.other(id);
                member && id != call.account.actor.id && call.isOnline(*member)) {
                auto& notice = call.pushTo<TeamFightOtherRewardAck>(*member);
                notice.reward_round = request.reward_round;
                // The count after this claim, so the others can tell a first card from a second.
                notice.new_got_num = static_cast<std::int32_t>(pick->cards.size());
                notice.reward_index = static_cast<std::uint8_t>(card);
                notice.actor_rid = call.account.actor.id;
                // Names the fight by its first record, such as 701 for fight 7.
                notice.first_record_id = recordId(fight, 0);
            }
    });
    on.request([](Call& call, const TeamFightRankListReq& request, TeamFightRankListAck& ack) {
        // Must run before the fights are gathered, or the first ranking would lack the seeded
        // teams.
        seedRankings(call);
        ack.type = request.type;
        // Points into the map, which is not changed while the list is in use.
        std::vector<const Fight*> ranked;
        for (const auto& [id, fight] : world(call).fights)
            if (fight.difficulty == request.type)
                ranked.push_back(&fight);
        std::ranges::stable_sort(ranked, [](const Fight* a, const Fight* b) {
            // More stages passed come first, then more records. Equal teams keep the map's order,
            // so the earlier fight stands ahead.
            return std::tie(a->stagesPassed, a->records) > std::tie(b->stagesPassed, b->records);
        });
        for (const Fight* fight : ranked) {
            if (ack.count == kRankPage)
                break;
            TeamFightRankInfo& info = ack.rank[ack.count++];
            for (int slot = 0; slot < kMembers; ++slot)
                if (const Account* member = call.other(fight->members[slot])) {
                    // Names and gear score are those of the account today, not of the army that
                    // fought.
                    describePlayer(call, *member, info.list[slot]);
                    info.list[slot].gs = gearScoreOf(call, *member);
                }
            info.stage_pass = static_cast<std::uint8_t>(fight->stagesPassed);
            info.round_pass = static_cast<std::uint8_t>(fight->records);
            info.combat_ts = static_cast<std::int32_t>(fight->time);
        }
    });
    on.request([](Call& call, const TeamFightSelfRankListReq&, TeamFightSelfRankListAck& ack) {
        // Goes through the fights by id, without sorting and on both difficulties, and takes the
        // first ten that the player was in.
        for (const auto& [id, fight] : world(call).fights) {
            if (!std::ranges::count(fight.members, call.account.actor.id) || ack.count == kRankPage)
                continue;
            TeamFightRankInfo& info = ack.rank[ack.count++];
            for (int slot = 0; slot < kMembers; ++slot)
                if (const Account* member = call.other(fight.members[slot])) {
                    describePlayer(call, *member, info.list[slot]);
                    info.list[slot].gs = gearScoreOf(call, *member);
                }
            info.stage_pass = static_cast<std::uint8_t>(fight.stagesPassed);
            info.round_pass = static_cast<std::uint8_t>(fight.records);
            info.combat_ts = static_cast<std::int32_t>(fight.time);
        }
    });

    // Nothing here opens the window again, so it stays shut on later days too.
    on.arrangement("team_fight_closed", [](Call& call) { fighterOf(call, call.account).closed = true; });
    on.arrangement("team_fights_used", [](Call& call) { fighterOf(call, call.account).todayTimes = kFightsPerDay; });
    // A fight with two seeded players, made at the next look at the status: its records played and its rewards
    // waiting, or a record left to play.
    on.arrangement("team_fight_rewards_left", [](Call& call) { fighterOf(call, call.account).leftOver = "rewards"; });
    // The words must match those that `makeLeftOverFight` compares; any other text makes a fight
    // with ordinary rewards and all records played.
    on.arrangement("team_fight_card_rewards",
                   [](Call& call) { fighterOf(call, call.account).leftOver = "card rewards"; });
    on.arrangement("team_fight_record_left", [](Call& call) { fighterOf(call, call.account).leftOver = "record"; });
});

} // namespace
} // namespace standin
