// Baals: monsters met in the campaign, which their finder and the friends asked for help fight until they fall, and
// whose rewards each fighter collects or, once the protection is over, another fighter takes away.

#include "proto/baal.h"
#include "proto/dungeon.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AutoBattle.h"
#include "standin/handlers/DailyRank.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <numeric>

using namespace qv_proto;

namespace standin {
namespace {

// The hp, hpMax and mobs arrays of a Baal share these slot numbers with the fighters of its Army,
// so a monster keeps its place from spawn through every fight.
constexpr int kSlots = 7;
// A living Baal stays for a day after it is met. Once it falls, its rewards are protected for two
// minutes and it stays listed for another day, both counted from the fall.
constexpr int kLifeSeconds = 24 * 3600, kProtectSeconds = 120, kShownAfterDeathSeconds = 24 * 3600;
constexpr int kPkPerFight = 2, kPkPerTheft = 1;
constexpr int kMostRewardCards = 3;
constexpr int kEliteBaal = 2;
constexpr int kLevel = 30, kEliteLevel = 40, kHpPerLevel = 600;
/// Every tenth level cleared in the campaign meets a Baal.
constexpr int kLevelsPerBaal = 10;
/// A Baal takes several fights.
constexpr int kStrengthPercent = 250;
// spawn raises the counter before using it, so the first Baal of a world gets 5'000'001.
constexpr std::uint64_t kFirstBaalId = 5'000'000;
enum Refused {
    kGone = 17010,
    kDead = 17011,
    kAlive = 17012,
    kTaken = 17013,
    kTooEarly = 17014,
    kAskedAlready = 17015,
    kNotFought = 17016,
    kNoPk = 60
};

// One fighter's share in a Baal. At most one of collected and stolen becomes true, because collect
// refuses a reward that has either mark; thief is set together with stolen.
struct Hunter {
    std::uint64_t rid = 0;
    std::int64_t damage = 0;
    bool collected = false, stolen = false;
    std::uint64_t thief = 0;
    std::vector<int> cards; ///< the reward, drawn when the Baal falls

    // A new field must be added here as well, or it does not reach the archive.
    void fields(Archive& archive)
    {
        archive("rid", rid)("damage", damage)("collected", collected)("stolen", stolen)("thief", thief)("cards", cards);
    }
};

// A Baal with its wounds, which last from one fight to the next. A zero in mobs means an empty
// slot, and fellAt stays zero until the Baal falls.
struct Baal {
    std::uint64_t id = 0;
    int kind = 1, type = 1, level = 1;
    std::array<std::uint32_t, kSlots> hp{}, hpMax{}, mobs{};
    std::uint64_t finder = 0, killer = 0;
    std::int64_t goneAt = 0, fellAt = 0;
    int rounds = 0;
    bool helpAsked = false;
    std::vector<Hunter> hunters; ///< the finder first, then the others who fought, in order

    void fields(Archive& archive)
    {
        archive("id", id)("kind", kind)("type", type)("level", level)("hp", hp)("hpMax", hpMax)("mobs", mobs)(
            "finder", finder)("killer", killer)("goneAt", goneAt)("fellAt", fellAt)("rounds", rounds)(
            "helpAsked", helpAsked)("hunters", hunters);
    }
    // Looks at the fall alone: a Baal whose time has run out still counts as alive here, so fight
    // and concerns compare goneAt with the clock themselves.
    bool alive() const { return fellAt == 0; }
    // Null for someone who has no entry. The pointer leads into the hunters vector, so adding a
    // hunter can invalidate it.
    Hunter* hunter(std::uint64_t rid)
    {
        const auto found = std::ranges::find(hunters, rid, &Hunter::rid);
        return found != hunters.end() ? &*found : nullptr;
    }
};

/// Every Baal of the world, by id.
struct BaalWorld {
    static constexpr auto kName = "baals";
    std::uint64_t lastId = kFirstBaalId;
    // Ids only rise, so the map's order is also the order of meeting, which list relies on. A map
    // also keeps references to its Baals valid while others are spawned.
    std::map<std::uint64_t, Baal> baals;
    void fields(Archive& archive) { archive("lastId", lastId)("baals", baals); }
};

/// The Baals that friends have asked this player to help with, and the levels cleared since the last Baal met.
struct BaalCalls {
    static constexpr auto kName = "baalCalls";
    // Baal ids, which make a Baal show in this player's list even before they have fought it.
    std::vector<std::uint64_t> helping;
    int levelsCleared = 0;
    void fields(Archive& archive) { archive("helping", helping)("levelsCleared", levelsCleared); }
};

/// The friend list as the friend handlers keep it; read only.
struct FriendList {
    static constexpr auto kName = "friends";
    std::vector<std::uint64_t> friends;
    void fields(Archive& archive) { archive("friends", friends); }
};

// Finds a Baal by id for the handlers. It searches rather than indexes the map, so that an unknown
// id is refused instead of creating an empty Baal. The reference leads into the world's shared
// state, so wounds and rewards changed through it are seen by every player.
Baal& baalOf(Call& call, std::uint64_t id)
{
    auto& baals = call.shared<BaalWorld>().baals;
    const auto found = baals.find(id);
    require(found != baals.end(), kGone);
    return found->second;
}

// An id without an account gives an empty name rather than a refusal.
std::string nameOf(Call& call, std::uint64_t rid)
{
    const Account* whom = call.other(rid);
    return whom ? whom->actor.name : std::string();
}

// Creates a Baal at full health with its finder as the first hunter. The kind is also the key of
// its BaalList row; kind 2 is the elite, with its own type and a higher level.
Baal& spawn(Call& call, std::uint64_t finder, int kind)
{
    BaalWorld& world = call.shared<BaalWorld>();
    Baal& baal = world.baals[++world.lastId];
    baal.id = world.lastId;
    baal.kind = kind;
    baal.type = kind == 2 ? kEliteBaal : 1;
    baal.level = kind == 2 ? kEliteLevel : kLevel;
    baal.finder = finder;
    baal.goneAt = call.now + kLifeSeconds;
    const auto& row = rowOf<qv_res::BaalList>(call, kind);
    const std::array keys{row.cardID1, row.cardID2, row.cardID3, row.cardID4, row.cardID5, row.cardID6, row.cardID7};
    for (int slot = 0; slot < kSlots; ++slot) {
        // A slot without a card, or with one that the BaalCard table lacks, stays all zero but
        // keeps its position. Later loops pass over it because mobs is zero.
        if (keys[slot] == 0 || !call.tables.table<qv_res::BaalCard>().find(keys[slot]))
            continue;
        baal.mobs[slot] = static_cast<std::uint32_t>(keys[slot]);
        // Each monster gets the same health: 600 * 30 = 18000 for an ordinary Baal, 600 * 40 =
        // 24000 for an elite.
        baal.hp[slot] = baal.hpMax[slot] = static_cast<std::uint32_t>(kHpPerLevel * baal.level);
    }
    // The finder must be entered first, since describe takes the front hunter for the discoverer.
    // Their damage is still zero, so the entry alone does not let them collect.
    baal.hunters.push_back({.rid = finder});
    return baal;
}

/// Whether the player sees the Baal in their list.
bool concerns(const Baal& baal, std::uint64_t rid, const BaalCalls& calls, std::int64_t now)
{
    // After a fall goneAt no longer matters. A Baal that falls 23 hours after it was met is shown
    // until hour 47, not until hour 24.
    const bool shown = baal.alive() ? baal.goneAt > now : baal.fellAt + kShownAfterDeathSeconds > now;
    const bool involved = baal.finder == rid || std::ranges::count(baal.hunters, rid, &Hunter::rid) > 0 ||
                          std::ranges::count(calls.helping, baal.id) > 0;
    return shown && involved;
}

// The short form for the list, as the calling player sees it: the reward and fight marks are the
// caller's own, the rest is the same for everyone.
BaalBriefInfo briefOf(Call& call, Baal& baal)
{
    BaalBriefInfo info{.baal_id = baal.id,
                       .baal_ptt_id = static_cast<std::uint16_t>(baal.kind),
                       .baal_type = static_cast<std::uint8_t>(baal.type),
                       .baal_level = static_cast<std::uint16_t>(baal.level),
                       .discoverer_rid = baal.finder};
    for (int slot = 0; slot < kSlots; ++slot) {
        info.baal_mob_hp[slot] = baal.hp[slot];
        info.baal_mob_hp_max[slot] = baal.hpMax[slot];
        info.baal_mob_ptt_id[slot] = baal.mobs[slot];
    }
    ombrel_kbr::setText(info.discoverer_name, nameOf(call, baal.finder));
    if (!baal.alive())
        ombrel_kbr::setText(info.killer_name, nameOf(call, baal.killer));
    // The field holds one byte; without the limit, 300 rounds would show as 44.
    info.round_num = static_cast<std::uint8_t>(std::min(baal.rounds, 255));
    info.disappear_time = baal.alive() ? secondsUntil(call, baal.goneAt) : 0;
    info.reward_protect_time =
        baal.alive() ? 0 : static_cast<std::int16_t>(secondsUntil(call, baal.fellAt + kProtectSeconds));
    // A friend who was asked but has not fought has no entry, so the pointer is tested before each
    // use and their marks stay false.
    const Hunter* mine = baal.hunter(call.account.actor.id);
    info.get_reward = mine && mine->collected;
    info.is_open_assist = baal.helpAsked;
    // The finder has an entry from the start, so damage, not the entry, tells whether they fought.
    info.fight_before = mine && mine->damage > 0;
    return info;
}

// Shows a hunter with the state of their reward. If the account cannot be found, name, level and
// avatar keep their defaults while damage and reward are still given.
BaalPlayerInfo playerInfoOf(Call& call, const Hunter& hunter)
{
    BaalPlayerInfo info{.player_rid = hunter.rid};
    if (const Account* whom = call.other(hunter.rid)) {
        ombrel_kbr::setText(info.player_name, whom->actor.name);
        info.player_level = static_cast<std::uint16_t>(whom->actor.level);
        info.player_avatar = static_cast<std::int16_t>(whom->actor.avatar);
    }
    info.is_get_reward = hunter.collected;
    info.reward_been_stolen = hunter.stolen;
    info.thief_rid = hunter.thief;
    ombrel_kbr::setText(info.thief_name, nameOf(call, hunter.thief));
    info.card_count = static_cast<std::uint8_t>(std::min<std::size_t>(hunter.cards.size(), 5));
    for (std::size_t i = 0; i < info.card_count; ++i)
        info.card_ptt_id[i] = static_cast<std::uint16_t>(hunter.cards[i]);
    // Damage is summed in 64 bits but sent in 32, so it stops at the largest value instead of
    // wrapping round.
    info.damage_to_baal = static_cast<std::int32_t>(std::min<std::int64_t>(hunter.damage, INT32_MAX));
    return info;
}

/// The Baal's monsters at their wounds, against the player's team.
Army musterBaal(Call& call, const Baal& baal)
{
    Army monsters;
    monsters.hero.leader_id = baal.id;
    monsters.hero.level = static_cast<std::uint16_t>(baal.level);
    std::int64_t total = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (baal.mobs[slot] == 0)
            continue;
        // mobs holds a BaalCard key, not a card id: the row's cardID is what the fighter is built
        // from, while ptt_id below carries the key.
        const auto& card = rowOf<qv_res::BaalCard>(call, static_cast<int>(baal.mobs[slot]));
        Fighter& fighter = monsters.fighters[slot] = Fighter::of(call, card.cardID, baal.level, kStrengthPercent);
        fighter.card.id = static_cast<std::uint32_t>(9'500'000 + slot);
        fighter.card.ptt_id = static_cast<std::int32_t>(baal.mobs[slot]);
        fighter.card.hp_max = static_cast<std::int32_t>(baal.hpMax[slot]);
        // Replaces the fighter's health with what earlier fights left, so that the hunters wear
        // the Baal down together.
        fighter.card.hp_now = static_cast<std::int32_t>(baal.hp[slot]);
        if (baal.hp[slot] == 0)
            fighter.card.id = 0;
        total += baal.hp[slot];
    }
    // The hero's health is the sum of what the monsters have left, and at least 1 even when
    // nothing is left.
    monsters.hero.hp_max = monsters.hero.hp_now = static_cast<std::int32_t>(std::max<std::int64_t>(total, 1));
    return monsters;
}

// Ends a Baal's life and draws the rewards. Every hunter must be entered before this, since later
// ones would get no cards, and it must run once per Baal, since a second run would add more. The
// killer is the calling player; the prepared scenes below overwrite it afterwards.
void fall(Call& call, Baal& baal)
{
    baal.fellAt = call.now;
    baal.killer = call.account.actor.id;
    // A win can be reported while some stored health remains, so every slot is emptied whatever
    // the fight left.
    baal.hp.fill(0);
    for (Hunter& hunter : baal.hunters) {
        // Drawn once before the loop; drawing in the loop's condition would change the limit at
        // each step.
        const int count = call.random.between(1, kMostRewardCards);
        for (int i = 0; i < count; ++i)
            hunter.cards.push_back(call.pickHero(call.random.between(2, 4)));
    }
}

// One fight against a living Baal. All refusals come before the pk is taken, so a refused request
// costs nothing. The wounds are then copied back, the hunter credited and, if the Baal is beaten,
// its rewards drawn.
void fight(Call& call, const BaalCombatReq& request, BaalCombatAck& ack)
{
    Baal& baal = baalOf(call, request.baal_rid);
    require(baal.alive(), kDead);
    require(baal.goneAt > call.now, kGone);
    Actor& actor = call.account.actor;
    require(actor.pk >= kPkPerFight, kNoPk);
    actor.pk -= kPkPerFight;
    // Starts the recovery clock only when it is not running; resetting it at each fight would keep
    // putting the next point off.
    if (actor.nextPkAt == 0)
        actor.nextPkAt = call.now + rowOf<qv_res::Character>(call, actor.level).sp_recover;

    Army team = armyOf(call, call.account);
    // These copies take the blows, and their remaining health is read back below; the Baal itself
    // is unchanged until then.
    Army monsters = musterBaal(call, baal);
    ack.baal_id = baal.id;
    const BattleReport report = recordFight(call.tables, team, monsters, call.random.between(0, 1'000'000), ack);

    std::int64_t damage = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // Empty slots and monsters already dead can add no damage.
        if (baal.mobs[slot] == 0 || baal.hp[slot] == 0)
            continue;
        const auto left = static_cast<std::uint32_t>(std::max(monsters.fighters[slot].card.hp_now, 0));
        // The smaller value keeps this unsigned subtraction from wrapping and a monster from
        // gaining health. With 18000 stored and 12500 left, 5500 is added. The damage must be
        // taken before the next line overwrites the old health.
        damage += baal.hp[slot] - std::min(left, baal.hp[slot]);
        baal.hp[slot] = std::min(left, baal.hp[slot]);
    }
    ++baal.rounds;
    Hunter* hunter = baal.hunter(actor.id);
    if (!hunter)
        hunter = &baal.hunters.emplace_back(Hunter{.rid = actor.id});
    // At least 1, because collect and describe treat zero damage as not having fought. A fight
    // that does no harm thus still earns a share, while the daily ranking below receives the true
    // 0.
    hunter->damage += std::max<std::int64_t>(damage, 1);
    addToDailyScore(call, call.account, DailyRanking::BaalDamage, damage);
    // Comes after the hunter is entered, so that whoever strikes the last blow also gets cards.
    // Empty slots hold zero health and do not prevent the fall.
    if (report.attackerWon || std::ranges::all_of(baal.hp, [](std::uint32_t hp) { return hp == 0; }))
        fall(call, baal);

    // Given for a defeat as well as for a win.
    const int pearls = call.random.between(1, 3);
    call.account.grant(GOODS_KIND_ITEM, kSpiritPearl, pearls);
    ack.att_won = report.attackerWon;
    ack.pkvalue = actor.pk;
    ack.reward_spirit_pearl = pearls;
}

// Answers in two ways: query type 1 gives one Baal by its id, any other type gives a stretch of
// the player's list.
void list(Call& call, const QueryBaalListReq& request, QueryBaalListAck& ack)
{
    const BaalCalls calls = call.readState<BaalCalls>(call.account);
    std::vector<Baal*> shown;
    // A Baal asked for by id is let in even if it does not concern the player or is no longer
    // shown, so only an unknown id ends in kGone.
    for (auto& [id, baal] : call.shared<BaalWorld>().baals)
        if (concerns(baal, call.account.actor.id, calls, call.now) ||
            (request.query_type == 1 && id == request.baal_id))
            shown.push_back(&baal);
    // The newest first.
    std::ranges::reverse(shown);
    if (request.query_type == 1) {
        const auto found = std::ranges::find(shown, request.baal_id, &Baal::id);
        require(found != shown.end(), kGone);
        *ack.add_baal_list() = briefOf(call, **found);
        ack.total_baal_count = 1;
        return;
    }
    // Indexes count from 0 and both ends are included: 0 to 9 asks for ten. A start past the end
    // of the list gives no entries, only the total.
    require(request.start_index >= 0 && request.end_index >= request.start_index);
    ack.total_baal_count = static_cast<std::uint16_t>(shown.size());
    const std::size_t most = std::size(ack.baal_list);
    for (int index = request.start_index;
         index <= request.end_index && index < std::ssize(shown) && ack.baal_count < most; ++index)
        *ack.add_baal_list() = briefOf(call, *shown[static_cast<std::size_t>(index)]);
}

// Takes a reward of a fallen Baal: the player's own, or another hunter's when player_rid names
// one. Either way the player must have fought this Baal.
void collect(Call& call, const GetBaalRewardReq& request, GetBaalRewardAck& ack)
{
    Baal& baal = baalOf(call, request.baal_rid);
    require(!baal.alive(), kAlive);
    const std::uint64_t me = call.account.actor.id;
    Hunter* mine = baal.hunter(me);
    // A finder who never struck a blow is refused here although fall drew cards for them.
    require(mine && mine->damage > 0, kNotFought);
    Hunter* owner = baal.hunter(request.player_rid);
    // Also the answer when player_rid is not a hunter of this Baal at all.
    require(owner && !owner->collected && !owner->stolen, kTaken);
    // Both pointers lead into the same vector, so they are equal exactly when the player asks for
    // their own reward. That needs no pk and no waiting.
    if (owner != mine) {
        // For a Baal that fell at 1000, others are refused until 1120, while its owner can collect
        // at once.
        require(call.now >= baal.fellAt + kProtectSeconds, kTooEarly);
        Actor& actor = call.account.actor;
        require(actor.pk >= kPkPerTheft, kNoPk);
        actor.pk -= kPkPerTheft;
        owner->stolen = true;
        owner->thief = me;
    } else {
        owner->collected = true;
    }
    ack.baal_id = baal.id;
    ack.baal_type = static_cast<std::uint8_t>(baal.type);
    ack.player_rid = request.player_rid;
    // The reply's room is checked before addCard, so the account gains just the cards that are
    // shown. The hunter's list is kept for playerInfoOf to display; the marks set above prevent a
    // second payout.
    for (const int templateId : owner->cards)
        if (ack.card_count < static_cast<std::int32_t>(std::size(ack.card_reward)))
            *ack.add_card_reward() = call.account.addCard(templateId);
}

void describe(Call& call, const QueryOneBaalInfoReq& request, QueryOneBaalInfoAck& ack)
{
    Baal& baal = baalOf(call, request.baal_rid);
    ack.baal_id = baal.id;
    // Added up in 64 bits and limited afterwards, so that the sum cannot overflow the reply's
    // field.
    ack.total_hp = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::accumulate(baal.hp.begin(), baal.hp.end(), std::int64_t{0}), INT32_MAX));
    ack.total_hp_max = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::accumulate(baal.hpMax.begin(), baal.hpMax.end(), std::int64_t{0}), INT32_MAX));
    BaalFightInfo& fight = ack.fight_info;
    fight.discoverer_info = playerInfoOf(call, baal.hunters.front());
    fight.discoverer_fight_before = baal.hunters.front().damage > 0;
    // The finder is left out because they are already given as the discoverer, and hunters without
    // damage because they have not fought.
    for (const Hunter& hunter : baal.hunters)
        if (hunter.rid != baal.finder && hunter.damage > 0 &&
            fight.participator_count < std::size(fight.participator_list))
            fight.participator_list[fight.participator_count++] = playerInfoOf(call, hunter);
    // The killer is 0 until the fall, which matches no hunter, so a living Baal leaves this part
    // at its defaults.
    if (const Hunter* killer = baal.hunter(baal.killer))
        fight.killer_info = playerInfoOf(call, *killer);
    fight.round_count = static_cast<std::uint16_t>(baal.rounds);
    ack.disappear_time = baal.alive() ? secondsUntil(call, baal.goneAt) : 0;
    ack.reward_protect_time = baal.alive() ? 0 : secondsUntil(call, baal.fellAt + kProtectSeconds);
}

// Lets the finder call all their friends to a living Baal, once. The mark set here keeps a second
// request from entering the Baal twice in the friends' lists.
void askForHelp(Call& call, const BaalAskForHelpReq& request, BaalAskForHelpAck&)
{
    Baal& baal = baalOf(call, request.baal_id);
    require(baal.finder == call.account.actor.id, kNotFought);
    require(baal.alive(), kDead);
    require(!baal.helpAsked, kAskedAlready);
    baal.helpAsked = true;
    for (const std::uint64_t id : call.readState<FriendList>(call.account).friends) {
        Account* friendAccount = call.other(id);
        if (!friendAccount)
            continue;
        // This entry is what makes the Baal appear in the friend's list; the push only tells them
        // of it.
        call.stateOf<BaalCalls>(*friendAccount).helping.push_back(baal.id);
        auto& push = call.pushTo<RequestAssistFromFriendAck>(*friendAccount);
        push.baal_rid = baal.id;
        push.requester_rid = call.account.actor.id;
        ombrel_kbr::setText(push.requester_name, call.account.actor.name);
    }
}

/// The last wave of a level won, which clears it, counts towards the next Baal.
void meetAfterFight(Call& call, DungeonCombatAck& ack)
{
    BaalCalls& calls = call.state<BaalCalls>();
    // The order of the tests matters: the count rises only for a win with a star. At a count of 9
    // the next cleared level makes it 10, which is no longer below the limit, and a Baal appears.
    if (!ack.att_won || ack.star == 0 || ++calls.levelsCleared < kLevelsPerBaal)
        return;
    calls.levelsCleared = 0;
    const Baal& baal = spawn(call, call.account.actor.id, 1);
    call.push<EncounterNewBaal>().baal_rid = baal.id;
}

const Feature kBaals("baal", [](Routes& on) {
    on.request(list);
    on.request(fight);
    on.request(collect);
    on.request(describe);
    on.request(askForHelp);
    // Runs on the reply to a campaign fight, not on a request of its own.
    on.fill(meetAfterFight);

    // Two seeded players hunt: one Baal of each kind lives, and one has fallen with its reward still protected.
    on.seededAccount([](Call& call) {
        const std::uint64_t id = call.account.actor.id;
        if (id != 10001 && id != 10002)
            return;
        Baal& living = spawn(call, id, id == 10001 ? 1 : 2);
        // With 18000 health in the first slot, 9000 remain and the finder is credited with the
        // other 9000, so wounds and damage agree.
        living.hp[0] = living.hpMax[0] / 2;
        living.rounds = 1;
        living.hunters.front().damage = living.hpMax[0] / 2;
        if (id != 10001)
            return;
        Baal& fallen = spawn(call, id, 1);
        fallen.rounds = 2;
        fallen.hunters.front().damage = 900;
        fallen.hunters.push_back({.rid = 10003, .damage = 400});
        // The second hunter is entered before this call so that cards are drawn for both.
        fall(call, fallen);
        fallen.killer = 10003;
    });
    // The next level cleared is the one that meets a Baal.
    on.arrangement("meets_baal", [](Call& call) { call.state<BaalCalls>().levelsCleared = kLevelsPerBaal - 1; });
    // A Baal of the player's own, met just now, and one of a seeded friend's that has fallen.
    on.arrangement("baal_hunt", [](Call& call) {
        // Both Baals here are the player's own: this one untouched, the next an elite with its
        // first monster at a third of its health, 8000 of 24000.
        Baal& mine = spawn(call, call.account.actor.id, 1);
        (void)mine;
        Baal& elite = spawn(call, call.account.actor.id, 2);
        elite.rounds = 1;
        elite.hunters.front().damage = 100;
        elite.hp[0] = elite.hpMax[0] / 3;
    });
    // A Baal that a seeded player found and that the player and another fought to its death: the player's reward
    // waits, the other's is protected for two minutes yet.
    on.arrangement("baal_fallen", [](Call& call) {
        Baal& fallen = spawn(call, 10004, 1);
        fallen.rounds = 3;
        fallen.hunters.front().damage = 5000;
        fallen.hunters.push_back({.rid = call.account.actor.id, .damage = 3000});
        fallen.hunters.push_back({.rid = 10005, .damage = 2000});
        fall(call, fallen);
        // Set after fall, which would otherwise leave the player as the killer.
        fallen.killer = 10005;
    });
    // The player's own Baal, fought once and with a blow left to fell it.
    on.arrangement("baal_at_death", [](Call& call) {
        Baal& baal = spawn(call, call.account.actor.id, 2);
        baal.rounds = 1;
        baal.hunters.front().damage = 1000;
        for (int slot = 0; slot < kSlots; ++slot)
            if (baal.mobs[slot] != 0)
                baal.hp[slot] = 1;
    });
    // Kinds alternate, which gives 12 ordinary Baals and 11 elites, all found by the player.
    on.arrangement("many_baals", [](Call& call) {
        for (int i = 0; i < 23; ++i)
            spawn(call, call.account.actor.id, 1 + i % 2);
    });
});

} // namespace
} // namespace standin
