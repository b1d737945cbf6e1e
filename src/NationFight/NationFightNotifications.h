/*
 * Names the nation war's notifications as compile-time strings, so that a sender and a listener
 * using the same constant agree on the text. The struct holds no state and needs no instance. The
 * text does not follow from the constant's name by one rule, so code should refer to the constant
 * and not retype it.
 */
#pragma once

/// What is sent on the "nationFight" facade.
struct NationFightNotifications {
    static constexpr const char* SHOW_NATION_FIGHT_LAYER = "showNationFightLayer";
    static constexpr const char* COUNT_DOWN_DEAD = "countDownDead";
    static constexpr const char* ENTER_NATION_FIGHT = "enterNationFight";
    static constexpr const char* COUNT_DOWN = "countDown";
    static constexpr const char* NATION_FIGHT_PAIDUI = "nationFightPaidui";
    // The text is spelled "Particpant", unlike the constant; a listener that types the name out
    // must match that spelling.
    static constexpr const char* ALL_PARTICIPANT_MOVE = "allParticpantMove";
    static constexpr const char* QUIT_NATION_FIGHT = "quitNationFight";
    static constexpr const char* SHOW_BLINK = "showBlink";
    static constexpr const char* UPDATE_JIFEN = "updateJifen";
    static constexpr const char* SHOW_RECEIVE_MESSAGE = "showReceiveMessage";
    static constexpr const char* SET_PAIDUI_INFO = "setPaiduiInfo";
    static constexpr const char* QUIT_NATION_FIGHT_MESSAGE = "quitNationFightMessage";
    static constexpr const char* KICK_PLAYER = "kickPlayer";
    // The text is the constant's own name in capitals, unlike its neighbours' camel case, and
    // differs from `REFRESH_MEMBER_UI` only by `LIST`.
    static constexpr const char* REFRESH_MEMBER_LIST_UI = "REFRESH_MEMBER_LIST_UI";
    static constexpr const char* SHOW_NATION_SCORE = "showNationScore";
    static constexpr const char* NATION_FIGHT_RANKING_LAYER_EXIT = "nationFightRankingLayerExit";
    static constexpr const char* EXIT_NATION_KICK_LIST_LAYER = "exitNationKickListLayer";
    static constexpr const char* REFRESH_MEMBER_UI = "REFRESH_MEMBER_UI";
    static constexpr const char* NATION_FIGHT_LAYER_EXIT = "nationFightLayerExit";
    static constexpr const char* SHOW_NATION_KICK_LIST_LAYER = "showNationKickListLayer";
    // Opening says "Rank" where the matching exit name says "Ranking", so neither can be built
    // from the other.
    static constexpr const char* SHOW_NATION_FIGHT_RANK_LAYER = "showNationFightRankLayer";
    static constexpr const char* HIDE_VISIONS = "hideVisions";
    static constexpr const char* SHOW_VISIONS = "showVisions";
    static constexpr const char* CONTINUE_NATION_FIGHT = "continueNationFight";
    static constexpr const char* HIDE_BLINK = "hideBlink";
    static constexpr const char* CLEAR_MAP_SHADOW = "CLEAR_MAP_SHADOW";
    // Both keep their semicolon: the names are the server's era's, and listeners match them whole.
    static constexpr const char* GET_FIGHT_MESSAGE = "getFightMessage;";
    static constexpr const char* SHOW_FIGHT_MESSAGE = "showFightMessage;";
};
