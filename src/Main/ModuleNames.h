/*
 * Holds the texts that pick a module's facade, as compile-time constants without any state. A
 * sender passes one as the first argument of `mvc::send`, ahead of the notification's name; the
 * navigation mediator reaches the home module this way with `HOME`.
 */
#pragma once

/// The keys of the modules' facades.
struct ModuleNames {
    // These are plain character pointers, so `==` against a literal compares addresses; compare
    // the text instead.
    static constexpr const char* CINEMATIC = "cinematic";
    static constexpr const char* HOME = "home";
    static constexpr const char* SYSTEM = "system";
    static constexpr const char* TACTIC = "tactic";
    static constexpr const char* FIGHT = "fight";
    static constexpr const char* CONSOLIDATA = "consolidata";
    static constexpr const char* CHAT = "chat";
    static constexpr const char* QUEST = "quest";
    static constexpr const char* BAAL = "baal";
    static constexpr const char* FRIEND = "friend";
    static constexpr const char* CHARACTER = "character";
    static constexpr const char* MARKET = "market";
    static constexpr const char* NATION = "nation";
    static constexpr const char* NATION_FIGHT = "nationFight";
    static constexpr const char* RANK = "rank";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* ELITE_QUEST = "eliteQuest";
    static constexpr const char* ACTIVE = "active";
    static constexpr const char* BOSS = "boss";
    static constexpr const char* LOGIN_REWARD = "loginReward";
    static constexpr const char* DAILY_SIGN = "dailySign";
    static constexpr const char* NEED_FOR_FIGHT = "needForFight";
    static constexpr const char* UPDATE = "update";
    // The one value in capitals: a hand-written "guild" would not match it, so use the constant.
    static constexpr const char* GUILD = "GUILD";
    static constexpr const char* EQUIP = "equip";
    static constexpr const char* DAILY_RANK = "dailyRank";
    static constexpr const char* HELP = "help";
    static constexpr const char* LOGIN = "login";
};
