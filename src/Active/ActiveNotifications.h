/*
 * Names the messages that tie the activity screens to their models. ActiveMediator subscribes to
 * them all: some open a screen or turn the hub to a page, the exit ones make it forget a screen,
 * and the rest refresh what is open.
 */
#pragma once

/// What is sent on the "active" facade.
struct ActiveNotifications {
    static constexpr const char* SHOW_ACTIVE_LAYER = "showActiveLayer";
    static constexpr const char* UPDATE_GUILD_FIGHT_STATE = "updateGuildFightState";
    static constexpr const char* BATH_LAYER_EXIT = "bathLayerExit";
    static constexpr const char* SHOW_NFF_LAYER = "showNffLayer";
    static constexpr const char* BOSS_STATUS_DATA = "bossStatusData";
    static constexpr const char* SHOW_NATION_SCORE = "showNationScore";
    static constexpr const char* NATION_FIGHT_COUNT_DOWN = "nationFightCountDown";
    // The text differs from the constant's name, so send and subscribe through the constant.
    static constexpr const char* SHOW_NATION_FIGHT_LAYER = "showNationLayer";
    static constexpr const char* NATION_FIGHT_PAIMING_EXIT = "nationFightPaimingExit";
    // Carries no state: receivers read ActiveProxy, which must be updated before this is sent.
    static constexpr const char* CHANGE_BATH_STATE = "changeBathState";
    static constexpr const char* SHOW_BATH_LAYER = "showBathLayer";
    static constexpr const char* ACTIVE_LAYER_EXIT = "activeLayerExit";
    static constexpr const char* SHOW_BOSS_LAYER = "showBossLayer";
    static constexpr const char* SHOW_GUILD_LAYER = "showGuildLayer";
    static constexpr const char* NATION_FIGHT_PAIMING = "nationFightPaiming";
    static constexpr const char* SHOW_NATION_FIGHT_BUBBLE = "showNationFightBubble";
    static constexpr const char* HIDE_NATION_FIGHT_BUBBLE = "hideNationFightBubble";
};
