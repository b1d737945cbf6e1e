/*
 * Gives a seeded account its role, partly from its index and partly from random draws. Name,
 * nation, guild and title follow from the index alone; portrait, level and cards are drawn. The
 * level is settled before the team, whose size and stars depend on it. Guilds live in shared
 * state, so accounts seeded one after another found and join the same ones. Adding, removing or
 * reordering a draw changes what the same seed yields.
 */
#include "standin/game/Population.h"

#include "res/table/TableSet.h"

#include <fmt/format.h>
#include <numeric>

namespace standin {
namespace {

constexpr std::string_view kGivenNames[] = {
    "Anselm",  "Beatrix", "Caspian", "Delphine", "Edric",   "Fiora",    "Gideon",  "Hester",   "Ignatius", "Jessamy",
    "Kestrel", "Lucan",   "Mirela",  "Nestor",   "Ottilie", "Percival", "Quenby",  "Roswitha", "Silas",    "Tamsin",
    "Ulric",   "Verity",  "Wystan",  "Xanthe",   "Yorick",  "Zinnia",   "Aurelio", "Brisa",    "Cosmo",    "Dagny",
};
constexpr std::string_view kFamilyNames[] = {"Ashdown",    "Brackwater",  "Coldharbour", "Dunmore",
                                             "Elderfield", "Fairweather", "Greythorn",   "Hollins",
                                             "Ironwood",   "Larkspur",    "Marchbank",   "Nettlefold"};
// Both names advance with the index, so pairs repeat after the least common multiple of the list
// sizes: 30 and 12 give 60, just enough. Growing the family names to 15 would cut that to 30.
static_assert(std::lcm(std::size(kGivenNames), std::size(kFamilyNames)) >= kSeededAccounts,
              "every seeded account needs a name of its own");

struct GuildSeed {
    std::string_view name, slogan;
    int level;
};
// Entry 0 describes guild 1, as guild ids start at 1.
constexpr GuildSeed kGuildSeeds[kSeededGuilds] = {
    {"Lantern Keepers", "We light the road for those behind us.", 4},
    {"Iron Reeds", "Bend, never break.", 3},
    {"Moonlit Ferry", "Every crossing, together.", 3},
    {"Ash Crows", "First to the field, last to leave.", 2},
    {"Jade Wardens", "Slow and steady guards the gate.", 1},
};
/// One in so many of the seeded accounts outside a guild has applied to one.
constexpr int kOneApplicantIn = 4;

constexpr int kPortraits[] = {11001, 11002, 11003, 11004, 11005, 12001, 12002, 12003, 12004, 12005};
constexpr int kLowestLevel = 5, kHighestLevel = 60;
constexpr std::size_t kTeamSlots = 7;
// A level 5 account gets 3 cards, level 20 gets 4, and from level 40 the cap of 5 holds.
constexpr int kSmallestTeam = 3, kLargestTeam = 5, kLevelsPerTeamPlace = 20;
// Level 5 draws only one star; level 60 reaches 1 + 60 / 12 = 6.
constexpr int kLevelsPerStar = 12, kMostStars = 6;
constexpr int kLevelsPerVip = 10;

std::string nameOf(int index)
{
    const auto given = static_cast<std::size_t>(index) % std::size(kGivenNames);
    const auto family = static_cast<std::size_t>(index) % std::size(kFamilyNames);
    return fmt::format("{} {}", kGivenNames[given], kFamilyNames[family]);
}

void seedLevel(Call& call, Actor& actor)
{
    actor.level = call.random.between(kLowestLevel, kHighestLevel);
    // Without a row for the level, experience, energy and pk stay as the account had them.
    if (const qv_res::Character* row = call.tables.table<qv_res::Character>().find(actor.level)) {
        // The bound stays one short of the row's xp, and the max keeps the range valid when xp is
        // 0.
        actor.exp = call.random.between(0, std::max(row->xp - 1, 0));
        actor.energy = actor.energyMax = row->tp_max;
        actor.pk = actor.pkMax = row->sp_max;
    }
    actor.vipLevel = call.random.between(0, actor.level / kLevelsPerVip);
}

/// Stronger cards, and more of them, for a higher level; no two of one kind.
void seedTeam(Call& call)
{
    Account& account = call.account;
    const int level = account.actor.level;
    const int size = std::min(kLargestTeam, kSmallestTeam + level / kLevelsPerTeamPlace);
    const int mostStars = std::min(kMostStars, 1 + level / kLevelsPerStar);
    std::set<int> kinds;
    account.team.clear();
    // Repeated kinds are drawn again, so the loop ends only if the tables offer enough different
    // heroes within the star limit.
    while (std::ssize(account.team) < size) {
        const int templateId = call.pickHero(call.random.between(1, mostStars));
        if (!kinds.insert(templateId).second)
            continue;
        qv_proto::Card& card = account.addCard(templateId);
        // Cards trail the player by up to 4 levels but stay within 1 and their own maximum. The
        // unary plus makes that maximum an int, since clamp takes one type.
        card.level = static_cast<std::uint8_t>(std::clamp(level - call.random.between(0, 4), 1, +card.level_max));
        account.team.push_back(card.id);
    }
    account.leaderCard = account.team.front();
    // Pads the team with empty slots. Doing this before the loop would make its size count slots
    // that hold no card.
    account.team.resize(kTeamSlots);
}

void seedGuild(Call& call, int index)
{
    Guilds& guilds = call.shared<Guilds>();
    const std::uint64_t guildId = 1 + index % kSeededGuilds;
    Actor& actor = call.account.actor;
    if (index >= kSeededGuildMembers) {
        // Of the accounts from 40 on, 40, 44, 48, 52 and 56 apply, to guilds 1, 5, 4, 3 and 2. The
        // count keeps an actor from being listed twice.
        if (auto guild = guilds.byId.find(guildId); index % kOneApplicantIn == 0 && guild != guilds.byId.end() &&
                                                    std::ranges::count(guild->second.applicants, actor.id) == 0)
            guild->second.applicants.push_back(actor.id);
        return;
    }
    actor.guild = guildId;
    // Indices 0 to 4 lead, 5 to 9 are elders and 10 to 39 plain members.
    actor.guildTitle = index < kSeededGuilds ? kGuildHead : index < 2 * kSeededGuilds ? kGuildElder : kGuildMember;
    // The first member seeded founds the guild; one that already exists keeps its current state.
    if (!guilds.byId.contains(guildId)) {
        const GuildSeed& seed = kGuildSeeds[guildId - 1];
        guilds.byId[guildId] = {
            .name = std::string(seed.name), .slogan = std::string(seed.slogan), .level = seed.level};
    }
}

} // namespace

std::string seededOpenId(int index)
{
    return fmt::format("world-{:02}", index + 1);
}

std::uint32_t seedOfSeeded(std::uint32_t worldSeed, int index)
{
    // Neighbouring world seeds land this far apart, modulo 2^32, so their accounts do not share
    // seeds.
    constexpr std::uint32_t kSpread = 0x9E3779B1;
    return worldSeed * kSpread + static_cast<std::uint32_t>(index) + 1;
}

void seedProfile(Call& call, int index)
{
    Actor& actor = call.account.actor;
    actor.name = nameOf(index);
    actor.avatar = call.random.pick(kPortraits);
    seedLevel(call, actor);
    actor.nation = 1 + index % kNations;
    seedTeam(call);
    seedGuild(call, index);
}

} // namespace standin
