#pragma once

/// What is sent on the "help" facade.
struct HelpNotifications {
    static constexpr const char* SHOW_HELP_GUILD_FIGHT = "showHelpGuildFight";
    static constexpr const char* SHOW_HELP_NATION_FIGHT = "showHelpNationFight";
    static constexpr const char* SHOW_HELP_INFO = "showHelpInfo";
};
