#pragma once

#include "standin/game/Call.h"

/// The players that the world begins with, so that rank lists, opponents, guilds, nations, chat and friend suggestions
/// are not empty for the first player. They are made from the server's seed when the data directory lacks them, and
/// are then saved and changed like any account: nothing tells them from a player's but their open ids.
namespace standin {

inline constexpr int kSeededAccounts = 60;
/// The first so many seeded accounts belong to a guild, in turn, and the first of each leads it.
inline constexpr int kSeededGuilds = 5, kSeededGuildMembers = 40;
/// Titles in a guild; a larger number is a lower rank.
inline constexpr int kGuildHead = 0, kGuildElder = 1, kGuildMember = 2;
inline constexpr int kNations = 10; ///< numbered from 1

/// Open ids of seeded accounts, which no platform gives a player.
std::string seededOpenId(int index);
/// The seed of one seeded account's draws, so that each is made alike whichever others exist.
std::uint32_t seedOfSeeded(std::uint32_t worldSeed, int index);

/// A guild of the world. Its members are the accounts whose actor names it.
struct Guild {
    std::string name;
    std::string slogan;
    int level = 1;
    std::vector<std::uint64_t> applicants; ///< actor ids, in the order in which they applied

    void fields(Archive& archive) { archive("name", name)("slogan", slogan)("level", level)("applicants", applicants); }
};

struct Guilds {
    static constexpr auto kName = "guilds";

    std::map<std::uint64_t, Guild> byId;

    void fields(Archive& archive) { archive("byId", byId); }
};

/// Gives the seeded account of this index its role: a name, a portrait, a level, a team of cards of the tables fit
/// for that level, a nation, and perhaps a guild, or an application to one. It draws on `call.random`.
void seedProfile(Call& call, int index);

} // namespace standin
