#pragma once

/// What is sent on the "GUILD" facade.
struct GuildNotifications {
    static constexpr const char* CMD_SHOW_GUILD_FIGHT = "CMD_SHOW_GUILD_FIGHT";
    static constexpr const char* CMD_SHOW_GUILD_FIGHT_RESULT = "CMD_SHOW_GUILD_FIGHT_RESULT";
};
