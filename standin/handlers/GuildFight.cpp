// The guild's dungeon and the wishes for its spoils, the guild shop, and the fight between two guilds.
//
// A guild's dungeon belongs to the guild: its stages, their monsters' hit points, who hurt them and who wishes for
// what. A stage is opened by someone who has won the campaign's level that its row names. A member has two fights a
// day. The guild fight is open only by arrangement, which pairs the player's guild
// with another; each member attacks twice.

#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "proto/guild_fight.h"
#include "proto/guild_mall.h"
#include "res/guild.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AutoBattle.h"
#include "standin/game/Population.h"
#include "standin/handlers/Character.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/DailyRank.h"
#include "standin/handlers/Formation.h"
#include "standin/handlers/GuildDungeon.h"
#include "standin/handlers/GuildNews.h"
#include "standin/handlers/Mail.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

/// The dungeon's news: by whom and which stage was opened; which was passed.
constexpr int kStageOpenedNews = 6, kStagePassedNews = 7;

enum GuildCode : int {
    kNotInGuild = 9407,
    kNoDungeonFightsLeft = 9421,
    kNotPermitted = 9422,
    kStageClosed = 9423,
    kNoFightData = 9437,
    kNoAttacksLeft = 9438,
    kFightNotOpen = 9439,
    kNoRecords = 9440,
};

constexpr int kStages = 12, kSpoilsPerStage = 5;
constexpr int kDungeonFightsPerDay = 2;
/// Of a stage's status. The guild's stage keeps the first and the last; the middle one is the asking member's.
constexpr std::uint8_t kOpened = 1, kBeforePassed = 2, kPassed = 4;
constexpr std::int64_t kMonsterHpPerHardness = 4000;
constexpr int kSilverPerDamage = 2; ///< one silver for so many hit points
constexpr int kMonsterLevelPerHardness = 1;

constexpr std::uint8_t kSigningUp = 0, kMatching = 1, kFighting = 2;
constexpr int kSignUpEndsAfter = 20 * 60 * 60; ///< seconds into the day
constexpr int kAttacksPerFight = 2;
constexpr int kFightSeconds = 2 * 60 * 60;
constexpr int kPage = 10;

constexpr int kCoinsPerFragment = 60;
/// The shop's exchange dialog counts guild coins and prices each at this much fury, as the fury's row says.
constexpr int kMienPerCoin = 15;

// --- The dungeon

struct Stage {
    std::uint8_t status = 0;  ///< kOpened and kPassed
    std::int64_t hpLeft = -1; ///< -1 until it is first fought
    std::map<std::uint64_t, std::int64_t> damageBy;
    std::array<std::vector<std::uint64_t>, kSpoilsPerStage> wishers;
    /// The day at whose start the spoils go out, and then went out; 0 until the stage is passed, and in a world saved
    /// before it was kept once they had gone.
    std::int64_t handOutDay = 0;
    bool handedOut = false;

    void fields(Archive& archive)
    {
        archive("status", status)("hpLeft", hpLeft)("damageBy", damageBy)("wishers", wishers);
        archive("handOutDay", handOutDay)("handedOut", handedOut);
    }
};

struct Dungeon {
    std::array<Stage, kStages> stages;

    void fields(Archive& archive) { archive("stages", stages); }
};

struct GuildDungeons {
    static constexpr auto kName = "guildDungeons";
    std::map<std::uint64_t, Dungeon> byGuild;

    void fields(Archive& archive) { archive("byGuild", byGuild); }
};

/// A member's fights of the day, and the one that waits to be settled.
struct DungeonFights {
    static constexpr auto kName = "guildDungeonFights";
    std::int64_t day = 0;
    int fought = 0;
    int unsettledStage = 0; ///< 0 for none
    std::int64_t unsettledDamage = 0;

    void fields(Archive& archive)
    {
        archive("day", day)("fought", fought)("unsettledStage", unsettledStage)("unsettledDamage", unsettledDamage);
    }
};

std::uint64_t guildOf(const Call& call)
{
    require(call.account.actor.guild != 0, kNotInGuild);
    return call.account.actor.guild;
}

Dungeon& dungeonOf(Call& call)
{
    return call.shared<GuildDungeons>().byGuild[guildOf(call)];
}

/// By its id, which is its order on the map, from 1.
Stage& stageOf(Call& call, int stageId)
{
    require(stageId >= 1 && stageId <= kStages);
    return dungeonOf(call).stages[stageId - 1];
}

std::int64_t monsterHp(const Call& call, int stageId)
{
    return kMonsterHpPerHardness * std::max(+rowOf<qv_res::GuildDungeonStage>(call, stageId).hardness, 1);
}

DungeonFights& fightsOf(Call& call)
{
    auto& fights = call.state<DungeonFights>();
    if (fights.day != today(call)) {
        fights.day = today(call);
        fights.fought = 0;
    }
    return fights;
}

} // namespace

int dungeonFightsLeft(Call& call)
{
    return kDungeonFightsPerDay - fightsOf(call).fought;
}

namespace {

/// The head and the elders open stages.
bool mayOpenStages(const Account& member)
{
    return member.actor.guildTitle <= kGuildElder;
}

/// The stage's map names the campaign's level before it, and says whether the player has won that.
bool hasWonLevelBefore(Call& call, int stageId)
{
    const int level = static_cast<int>(rowOf<qv_res::GuildDungeonStage>(call, stageId).prefix);
    const Conquests& conquests = call.state<Conquests>();
    const auto won = [level](const std::map<int, int>& levels) {
        const auto found = levels.find(level);
        return found != levels.end() && found->second > 0;
    };
    return level == 0 || won(conquests.stars) || won(conquests.eliteWins);
}

std::uint8_t statusOf(Call& call, int stageId)
{
    const std::uint8_t kept = stageOf(call, stageId).status & (kOpened | kPassed);
    return kept | (hasWonLevelBefore(call, stageId) ? kBeforePassed : 0);
}

void describeDungeon(Call& call, const GuildDungeonStatusReq&, GuildDungeonStatusAck& ack)
{
    ack.remain_count = static_cast<std::uint8_t>(dungeonFightsLeft(call));
    for (int stage = 1; stage <= kStages; ++stage)
        ack.stage_status[stage - 1] = statusOf(call, stage);
}

std::string stageName(const Call& call, int stageId)
{
    return std::string(ombrel_kbr::textOf(rowOf<qv_res::GuildDungeonStage>(call, stageId).name));
}

void openStage(Call& call, const GuildDungeonOpenReq& request, GuildDungeonOpenAck& ack)
{
    Stage& stage = stageOf(call, request.stage_id);
    require(mayOpenStages(call.account), kNotPermitted);
    require((statusOf(call, request.stage_id) & kBeforePassed) && !(stage.status & kOpened), kStageClosed);
    stage.status |= kOpened;
    stage.hpLeft = monsterHp(call, request.stage_id);
    ack.stage_id = request.stage_id;
    tellNews(call, guildOf(call), kStageOpenedNews, {call.account.actor.name, stageName(call, request.stage_id)},
             Told::Others);
}

/// The stage's leader and its cards, at the hit points that the guild has left it.
Army musterStage(Call& call, int stageId, std::int64_t hpLeft)
{
    const auto& row = rowOf<qv_res::GuildDungeonStage>(call, stageId);
    const int level = kMonsterLevelPerHardness * std::max(+row.hardness, 1);
    Army monsters;
    for (const auto& role : call.tables.table<qv_res::GuildDungeonMonsterRole>())
        if (role.stage_id == stageId)
            monsters.hero.leader_id = static_cast<std::uint32_t>(role.combat_id);
    monsters.hero.level = level;
    monsters.hero.hp_max = static_cast<std::int32_t>(monsterHp(call, stageId));
    monsters.hero.hp_now = static_cast<std::int32_t>(hpLeft);
    int slot = 0;
    for (const auto& card : call.tables.table<qv_res::GuildDungeonMonsterCard>()) {
        if (card.stage_id != stageId || slot == Army::kSize)
            continue;
        Fighter& fighter = monsters.fighters[slot] = Fighter::of(call, card.ptt_id, level);
        fighter.card.id = 9'000'000U + static_cast<std::uint32_t>(stageId * 10 + slot);
        fighter.card.ptt_id = card.combat_id;
        ++slot;
    }
    return monsters;
}

void fightStage(Call& call, const GuildDungeonCombatReq& request, GuildDungeonCombatAck& ack)
{
    Stage& stage = stageOf(call, request.stage_id);
    require(request.combat_id == request.stage_id * 10 + 1);
    require((stage.status & kOpened) && !(stage.status & kPassed), kStageClosed);
    DungeonFights& fights = fightsOf(call);
    require(fights.fought < kDungeonFightsPerDay, kNoDungeonFightsLeft);
    ++fights.fought;

    Army team = armyOf(call, call.account);
    Army monsters = musterStage(call, request.stage_id, stage.hpLeft);
    const std::int64_t before = monsters.hero.hp_now;
    const BattleReport report = recordFight(call.tables, team, monsters, call.random.between(0, 1'000'000), ack);
    // Only the leader's wounds count against the stage; the cards stand up again for the next fight.
    const std::int64_t damage = report.attackerWon ? before : before - monsters.hero.hp_now;

    ack.att_won = report.attackerWon;
    ack.remain_count = static_cast<std::uint8_t>(kDungeonFightsPerDay - fights.fought);
    ack.stage_id = request.stage_id;
    ack.combat_id = request.combat_id;
    fights.unsettledStage = request.stage_id;
    fights.unsettledDamage = std::max<std::int64_t>(damage, 0);
}

void settle(Call& call, const GuildCombatSettleReq& request, GuildCombatSettleAck& ack)
{
    DungeonFights& fights = fightsOf(call);
    require(fights.unsettledStage == request.stage_id && request.stage_id != 0);
    Stage& stage = stageOf(call, request.stage_id);
    const std::int64_t damage = std::min(fights.unsettledDamage, std::max<std::int64_t>(stage.hpLeft, 0));
    stage.hpLeft -= damage;
    stage.damageBy[call.account.actor.id] += damage;
    if (stage.hpLeft <= 0 && !(stage.status & kPassed)) {
        stage.status |= kPassed;
        stage.handOutDay = today(call) + 1;
        tellNews(call, guildOf(call), kStagePassedNews, {stageName(call, request.stage_id)}, Told::Others);
        addToDailyScore(call, call.account, DailyRanking::DungeonStages, 1);
    }
    fights.unsettledStage = 0;
    const std::int64_t silver = damage / kSilverPerDamage;
    call.account.grant(GOODS_KIND_MONEY, MONEY_SILVER, silver);

    ack.stage_id = request.stage_id;
    ack.silver_add = silver;
    ack.silver = call.account.silver();
    ack.mob_hp_max = monsterHp(call, request.stage_id);
    ack.mob_hp_now = std::max<std::int64_t>(stage.hpLeft, 0);
    ack.damage = static_cast<std::uint32_t>(damage);
}

// --- Wishes

/// The spoils of a stage that the table has, by index.
int spoilCount(const Call& call, int stageId)
{
    int count = 0;
    while (count < kSpoilsPerStage && call.tables.table<qv_res::GuildDungeonSpoil>().find(stageId * 100 + count + 1))
        ++count;
    return count;
}

std::int64_t damageTo(const Stage& stage, std::uint64_t actorId)
{
    const auto found = stage.damageBy.find(actorId);
    return found == stage.damageBy.end() ? 0 : found->second;
}

/// At the start of the day after a stage is passed, each of its spoils goes by mail to the member who hurt its monster
/// most of those who wished for it, the first to wish among equals: in every guild, whether or not anyone is there.
void handOutSpoils(Call& call, std::uint64_t guild, int stageId, Stage& stage)
{
    if (stage.handedOut)
        return;
    // A pass saved without its day hands out at the next day's start.
    if ((stage.status & kPassed) && stage.handOutDay == 0)
        stage.handOutDay = today(call) + 1;
    if (stage.handOutDay == 0 || today(call) < stage.handOutDay)
        return;
    const std::string where = stageName(call, stageId);
    for (int i = 0; i < spoilCount(call, stageId); ++i) {
        std::vector<std::uint64_t>& wishers = stage.wishers[i];
        std::erase_if(wishers, [&](std::uint64_t id) {
            const Account* wisher = call.other(id);
            return !wisher || wisher->actor.guild != guild;
        });
        const auto winner =
            std::ranges::max_element(wishers, {}, [&](std::uint64_t id) { return damageTo(stage, id); });
        if (winner != wishers.end()) {
            const auto& spoil = rowOf<qv_res::GuildDungeonSpoil>(call, stageId * 100 + i + 1);
            sendLetter(call, *call.other(*winner), "Guild dungeon spoils",
                       fmt::format("Your wish in {}: of those who wished for it, you hurt the monster most.", where),
                       spoil.type, spoil.ptt_id, 1);
        }
        wishers.clear();
    }
    stage.handedOut = true;
}

void handOutAllSpoils(Call& call)
{
    for (auto& [guild, dungeon] : call.shared<GuildDungeons>().byGuild)
        for (int i = 0; i < kStages; ++i)
            handOutSpoils(call, guild, i + 1, dungeon.stages[i]);
}

void describeWishes(Call& call, const GuildBidStatusReq& request, GuildBidStatusAck& ack)
{
    const Stage& stage = stageOf(call, request.stage_id);
    ack.stage_id = request.stage_id;
    // Nothing is due before the stage is passed. Once its spoils have gone out the time of that hand-out stays, with
    // none left to hand out, so that the page says so rather than that the stage is yet to be passed.
    const std::int64_t handOutDay = stage.handedOut && stage.handOutDay == 0 ? today(call) : stage.handOutDay;
    ack.reward_time = static_cast<std::int32_t>(handOutDay * kSecondsPerDay);
    ack.my_index = -1;
    for (int i = 0; i < spoilCount(call, request.stage_id); ++i) {
        const auto& wishers = stage.wishers[i];
        ack.spoils_count[i] = stage.handedOut ? 0 : 1;
        ack.bid_count[i] = static_cast<std::int8_t>(std::min<std::size_t>(wishers.size(), INT8_MAX));
        if (std::ranges::find(wishers, call.account.actor.id) != wishers.end())
            ack.my_index = static_cast<std::int8_t>(i);
    }
}

/// One wish a stage: a new one takes the place of the old.
void wish(Call& call, const GuildBidReq& request, GuildBidAck& ack)
{
    Stage& stage = stageOf(call, request.stage_id);
    require(request.bid_index >= 0 && request.bid_index < spoilCount(call, request.stage_id));
    require((stage.status & kOpened) && !stage.handedOut, kStageClosed);
    for (auto& wishers : stage.wishers)
        std::erase(wishers, call.account.actor.id);
    stage.wishers[request.bid_index].push_back(call.account.actor.id);
    ack.stage_id = request.stage_id;
    ack.bid_index = request.bid_index;
}

/// Those who hurt the stage most come first.
void describeWishers(Call& call, const GuildBidRankReq& request, GuildBidRankAck& ack)
{
    const Stage& stage = stageOf(call, request.stage_id);
    require(request.bid_index >= 0 && request.bid_index < kSpoilsPerStage);
    std::vector<std::uint64_t> queue = stage.wishers[request.bid_index];
    const auto damageOf = [&](std::uint64_t id) { return damageTo(stage, id); };
    std::ranges::stable_sort(queue, std::greater{}, damageOf);
    ack.stage_id = request.stage_id;
    ack.bid_index = request.bid_index;
    ack.my_pos = -1;
    for (const std::uint64_t id : queue) {
        const Account* wisher = call.other(id);
        if (!wisher)
            continue;
        if (id == call.account.actor.id)
            ack.my_pos = static_cast<std::int8_t>(ack.count);
        BiderInfo* info = ack.add_bider();
        if (!info)
            break;
        describePlayer(call, *wisher, *info);
        info->damage = static_cast<std::uint32_t>(damageOf(id));
    }
}

// --- The shop

struct GuildShopLedger {
    static constexpr auto kName = "guildShop";
    bool closed = false;
    std::map<int, int> bought; ///< by shop row

    void fields(Archive& archive) { archive("closed", closed)("bought", bought); }
};

void describeShop(Call& call, const GuildMallStatusV2Req&, GuildMallStatusV2Ack& ack)
{
    guildOf(call);
    const auto& ledger = call.state<GuildShopLedger>();
    ack.open = !ledger.closed;
    ack.guild_coin = call.account.count(GOODS_KIND_MONEY, MONEY_GUILD_COIN);
    for (const auto& row : call.tables.table<qv_res::GuildShop>()) {
        const auto bought = ledger.bought.find(row.id);
        ack.add_buyed_count(static_cast<std::uint8_t>(bought == ledger.bought.end() ? 0 : bought->second));
    }
}

int guildLevel(Call& call)
{
    const auto& guilds = call.shared<Guilds>().byId;
    const auto guild = guilds.find(guildOf(call));
    return guild == guilds.end() ? 1 : guild->second.level;
}

void buy(Call& call, const GuildMallBuyReq& request, GuildMallBuyAck& ack)
{
    constexpr int kLimitReached = 118;
    const auto& row = rowOf<qv_res::GuildShop>(call, static_cast<int>(request.mall_id));
    auto& ledger = call.state<GuildShopLedger>();
    require(!ledger.closed && row.can_buy && request.count > 0 && request.count <= 100);
    require(guildLevel(call) >= row.limite_guild_level);
    const int bought = ledger.bought[row.id] += static_cast<int>(request.count);
    require(bought <= row.count, kLimitReached);
    require(request.money_type == row.price_1_type || request.money_type == row.price_2_type);
    const std::int64_t each = request.money_type == row.price_1_type ? row.price_1 : row.price_2;
    // At the discounted price of one, as the shop shows it.
    const std::int64_t price = each * std::max(+row.discount, 1) / 100 * request.count;
    call.account.pay(request.money_type, price);
    call.account.grant(row.type, row.ptt_id, request.count);

    ack.mall_id = request.mall_id;
    ack.inc_count = static_cast<std::int32_t>(request.count);
    ack.cur_count = static_cast<std::int32_t>(call.account.count(row.type, row.ptt_id));
    ack.buyed_count = static_cast<std::uint8_t>(bought);
    if (request.money_type == MONEY_GUILD_COIN)
        ack.guild_coin_cost = static_cast<std::uint32_t>(price);
    else
        ack.gold_cost = price;
    ack.gold = call.account.gold();
    ack.guild_coin = call.account.count(GOODS_KIND_MONEY, MONEY_GUILD_COIN);
}

void exchange(Call& call, const GuildCoinExchangeReq& request, GuildCoinExchangeAck& ack)
{
    guildOf(call);
    std::int64_t coins = 0;
    if (request.type == 0) {
        const int card = request.ctx.card_fragment_ptt_id;
        const std::int64_t held = call.account.count(GOODS_KIND_CARD_FRAGMENT, card);
        require(held > 0);
        call.account.spend(GOODS_KIND_CARD_FRAGMENT, card, held);
        coins = held * kCoinsPerFragment;
        ack.ctx.card_fragment_ptt_id = card;
    } else {
        require(request.type == 1);
        const int spent = request.ctx.ferociouns_mien_count;
        Leader& leader = call.state<Leader>();
        require(spent > 0 && spent % kMienPerCoin == 0 && spent <= leader.aura);
        leader.aura -= spent;
        coins = spent / kMienPerCoin;
        ack.ctx.ferociouns_mien_count = leader.aura;
    }
    call.account.grant(GOODS_KIND_MONEY, MONEY_GUILD_COIN, coins);
    ack.type = request.type;
    ack.guild_coin_add = static_cast<std::uint32_t>(coins);
    ack.guild_coin = call.account.count(GOODS_KIND_MONEY, MONEY_GUILD_COIN);
}

// --- The guild fight

struct GuildFightRecord {
    std::uint64_t attacker = 0, defender = 0;
    int stars = 0;
    std::int64_t time = 0;

    void fields(Archive& archive) { archive("attacker", attacker)("defender", defender)("stars", stars)("time", time); }
};

/// Of the world: which guilds are matched, until when, and what has been fought.
struct GuildFights {
    static constexpr auto kName = "guildFights";
    std::map<std::uint64_t, std::uint64_t> enemyOf;
    std::int64_t endsAt = 0;
    std::vector<GuildFightRecord> records; ///< newest last

    bool fighting(std::int64_t now) const { return now < endsAt; }
    void fields(Archive& archive) { archive("enemyOf", enemyOf)("endsAt", endsAt)("records", records); }
};

struct Attacks {
    std::vector<int> stars; ///< of each attack made
    void fields(Archive& archive) { archive("stars", stars); }
};
struct GuildFightAttacks {
    static constexpr auto kName = "guildFightAttacks";
    std::int64_t endsAt = 0; ///< of the fight that they belong to
    Attacks made;

    void fields(Archive& archive) { archive("endsAt", endsAt)("made", made); }
};

/// The matched enemy of the player's guild, or 0.
std::uint64_t enemyOf(Call& call)
{
    const auto& fights = call.shared<GuildFights>();
    const auto enemy = fights.enemyOf.find(call.account.actor.guild);
    return fights.fighting(call.now) && enemy != fights.enemyOf.end() ? enemy->second : 0;
}

Attacks attacksOf(const Call& call, const Account& member, std::int64_t endsAt)
{
    const auto saved = call.readState<GuildFightAttacks>(member);
    return saved.endsAt == endsAt ? saved.made : Attacks{};
}

std::vector<const Account*> membersOf(const Call& call, std::uint64_t guild)
{
    std::vector<const Account*> members;
    for (const Account* each : call.everyone())
        if (each->actor.guild == guild)
            members.push_back(each);
    return members;
}

/// A guild that no arrangement pairs signs up each day until the evening; the matching then finds it no opponent, and
/// the client, asking for the enemy's fighters, is refused and says so. A player without a guild is told by the
/// fighters too.
void describeFightState(Call& call, const GuildFightStateQueryReq&, GuildFightStateQueryAck& ack)
{
    const auto& fights = call.shared<GuildFights>();
    if (call.account.actor.guild != 0 && enemyOf(call) == 0) {
        const std::int64_t signUpEnds = today(call) * kSecondsPerDay + kSignUpEndsAfter;
        ack.state = call.now < signUpEnds ? kSigningUp : kMatching;
        ack.is_matching = 0;
        ack.time_left = static_cast<std::uint32_t>(secondsUntil(call, signUpEnds));
        return;
    }
    ack.state = kFighting;
    ack.time_left = static_cast<std::uint32_t>(secondsUntil(call, fights.endsAt));
}

void describeFighters(Call& call, const GuildFightMemberQueryReq& request, GuildFightMemberQueryAck& ack)
{
    require(call.account.actor.guild != 0, kNotInGuild);
    const std::uint64_t enemy = enemyOf(call);
    // Without a fight the guild's own side has no data, and there is no enemy side at all.
    require(enemy != 0, request.query_self ? kNoFightData : kFightNotOpen);
    const auto& fights = call.shared<GuildFights>();
    const std::uint64_t guild = request.query_self ? call.account.actor.guild : enemy;
    const auto& guilds = call.shared<Guilds>().byId;
    const auto found = guilds.find(guild);
    ack.guild_rid = guild;
    if (found != guilds.end()) {
        ombrel_kbr::setText(ack.guild_name, found->second.name);
        ack.guild_level = static_cast<std::uint32_t>(found->second.level);
    }
    const auto members = membersOf(call, guild);
    ack.max_member_count = static_cast<std::uint8_t>(kSeededGuildMembers);
    for (const Account* member : members) {
        GuildFightMemberInfo* info = ack.add_members();
        if (!info)
            break;
        describePlayer(call, *member, *info);
        ack.gear_score += static_cast<std::uint64_t>(info->gear_score);
        const Attacks made = attacksOf(call, *member, fights.endsAt);
        for (const int stars : made.stars) {
            info->attack_stars[info->attack_count++] = static_cast<std::uint8_t>(stars);
            ack.acquired_stars += static_cast<std::uint32_t>(stars);
        }
        ack.fight_count += info->attack_count;
        for (auto record = fights.records.rbegin(); record != fights.records.rend(); ++record) {
            const bool attacked = record->attacker == member->actor.id, defended = record->defender == member->actor.id;
            if (defended)
                info->defence_stars = static_cast<std::uint8_t>(std::max<int>(info->defence_stars, record->stars));
            if ((!attacked && !defended) || info->recent_record_count == std::size(info->recent_records))
                continue;
            const Account* other = call.other(attacked ? record->defender : record->attacker);
            auto& recent = info->recent_records[info->recent_record_count++];
            ombrel_kbr::setText(recent.oppo_name, other ? other->actor.name : "");
            recent.star = static_cast<std::uint8_t>(record->stars);
            recent.fight_type = attacked ? 0 : 1;
        }
    }
    ack.fight_member_count = ack.member_count;
}

void challenge(Call& call, const GuildFightChallengeReq& request, GuildFightChallengeAck& ack)
{
    const std::uint64_t enemy = enemyOf(call);
    require(call.account.actor.guild != 0, kNotInGuild);
    require(enemy != 0, kFightNotOpen);
    Account* opponent = call.other(request.oppo_rid);
    require(opponent && opponent->actor.guild == enemy);
    auto& fights = call.shared<GuildFights>();
    auto& attacks = call.state<GuildFightAttacks>();
    if (attacks.endsAt != fights.endsAt)
        attacks = {.endsAt = fights.endsAt};
    require(std::ssize(attacks.made.stars) < kAttacksPerFight, kNoAttacksLeft);

    Army attacker = armyOf(call, call.account);
    Army defender = armyOf(call, *opponent);
    CombatFlow& flow = ack.combat_flow;
    for (int slot = 0; slot < Army::kSize; ++slot)
        flow.cards_grow[Army::kSize + slot] = growthOf(*opponent, defender.fighters[slot]);
    const BattleReport report = recordFight(call.tables, attacker, defender, call.random.between(0, 1'000'000), flow);
    const int stars = report.attackerWon ? std::max(3 - attacker.fallenCount() / 2, 1) : 0;
    attacks.made.stars.push_back(stars);
    fights.records.push_back(
        {.attacker = call.account.actor.id, .defender = opponent->actor.id, .stars = stars, .time = call.now});
    ack.star = static_cast<std::uint8_t>(stars);
}

void describeGuildRanking(Call& call, const GuildFightRankQueryReq& request, GuildFightRankQueryAck& ack)
{
    const auto& guilds = call.shared<Guilds>().byId;
    const auto& fights = call.shared<GuildFights>();
    struct Ranked {
        std::uint64_t id;
        std::uint32_t score;
    };
    std::vector<Ranked> ranked;
    for (const auto& [id, guild] : guilds) {
        std::uint32_t score = 0;
        for (const GuildFightRecord& record : fights.records)
            if (const Account* attacker = call.other(record.attacker); attacker && attacker->actor.guild == id)
                score += static_cast<std::uint32_t>(record.stars);
        ranked.push_back({id, score});
    }
    std::ranges::stable_sort(ranked, std::greater{}, &Ranked::score);
    require(request.start_index >= 0);
    ack.total_count = static_cast<std::uint32_t>(ranked.size());
    ack.start_index = request.start_index;
    const int count = std::min<int>(request.count == 0 ? kPage : request.count, kPage);
    for (int i = request.start_index; i < std::ssize(ranked) && i < request.start_index + count; ++i) {
        const auto& guild = guilds.at(ranked[i].id);
        GuildFightRankInfo* info = ack.add_guilds();
        info->guild_id = ranked[i].id;
        ombrel_kbr::setText(info->name, guild.name);
        info->level = static_cast<std::uint8_t>(guild.level);
        const auto members = membersOf(call, ranked[i].id);
        info->total_member_count = static_cast<std::uint8_t>(members.size());
        info->fight_member_count = info->total_member_count;
        for (const Account* member : members) {
            info->gear_score += static_cast<std::uint64_t>(gearScoreOf(call, *member));
            if (member->actor.guildTitle == kGuildHead)
                ombrel_kbr::setText(info->boss_name, member->actor.name);
        }
        info->score = ranked[i].score;
        info->rank = static_cast<std::uint32_t>(i + 1);
    }
}

/// The fights of the player's guild, newest first.
void describeFightRecords(Call& call, const GuildFightCombatRecordQueryReq& request,
                          GuildFightCombatRecordQueryAck& ack)
{
    const std::uint64_t guild = guildOf(call);
    const auto& fights = call.shared<GuildFights>();
    std::vector<const GuildFightRecord*> ours;
    for (auto record = fights.records.rbegin(); record != fights.records.rend(); ++record) {
        const Account* attacker = call.other(record->attacker);
        const Account* defender = call.other(record->defender);
        if ((attacker && attacker->actor.guild == guild) || (defender && defender->actor.guild == guild))
            ours.push_back(&*record);
    }
    require(!ours.empty(), kNoRecords);
    require(request.start_index >= 0);
    ack.total_count = static_cast<std::uint32_t>(ours.size());
    ack.start_index = request.start_index;
    for (int i = request.start_index; i < std::ssize(ours) && i < request.start_index + kPage; ++i) {
        GuildFightRecordInfo* info = ack.add_records();
        const Account* attacker = call.other(ours[i]->attacker);
        const Account* defender = call.other(ours[i]->defender);
        info->self_rid = ours[i]->attacker;
        ombrel_kbr::setText(info->self_name, attacker ? attacker->actor.name : "");
        info->oppo_rid = ours[i]->defender;
        ombrel_kbr::setText(info->oppo_name, defender ? defender->actor.name : "");
        info->fight_type = 0;
        info->star = static_cast<std::uint8_t>(ours[i]->stars);
        info->fight_time = static_cast<std::uint64_t>(ours[i]->time);
    }
}

/// Pairs the player's guild with another of the world for a fight that has just begun.
void matchGuilds(Call& call)
{
    const std::uint64_t own = guildOf(call);
    auto& fights = call.shared<GuildFights>();
    std::uint64_t enemy = 0;
    for (const auto& [id, guild] : call.shared<Guilds>().byId)
        if (id != own && enemy == 0)
            enemy = id;
    require(enemy != 0);
    fights.enemyOf[own] = enemy;
    fights.enemyOf[enemy] = own;
    fights.endsAt = call.now + kFightSeconds;
}

const Feature kGuildFight("guildFight", [](Routes& on) {
    on.request(describeDungeon);
    on.request(openStage);
    on.request(fightStage);
    on.request(settle);
    on.request(describeWishes);
    on.request(wish);
    on.request(describeWishers);
    on.dayStart(handOutAllSpoils);

    on.request(describeShop);
    on.request(buy);
    on.request(exchange);

    on.request(describeFightState);
    on.request(describeGuildRanking);
    on.request(describeFighters);
    on.request(challenge);
    on.request(describeFightRecords);

    on.arrangement("guild_dungeon_open", [](Call& call) {
        Stage& first = stageOf(call, 1);
        first.status |= kOpened;
        first.hpLeft = monsterHp(call, 1);
    });
    on.arrangement("guild_dungeon_spent", [](Call& call) { fightsOf(call).fought = kDungeonFightsPerDay; });
    on.arrangement("guild_shop_closed", [](Call& call) { call.state<GuildShopLedger>().closed = true; });
    on.arrangement("guild_fight", matchGuilds);
    // A second player of a script joins, as a plain member named Bea, the guild that the newest guild fights.
    on.arrangement("guild_fight_rival", [](Call& call) {
        const auto& guilds = call.shared<Guilds>().byId;
        require(!guilds.empty());
        const auto& enemies = call.shared<GuildFights>().enemyOf;
        const auto enemy = enemies.find(guilds.rbegin()->first);
        require(enemy != enemies.end());
        call.account.actor.guild = enemy->second;
        call.account.actor.guildTitle = kGuildMember;
        call.account.actor.name = "Bea";
    });
    on.arrangement("guild_fight_attacked", [](Call& call) {
        auto& attacks = call.state<GuildFightAttacks>();
        attacks = {.endsAt = call.shared<GuildFights>().endsAt, .made = {.stars = {1, 0}}};
    });
});

} // namespace
} // namespace standin
