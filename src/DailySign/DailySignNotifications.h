/*
 * Names the dice board's notifications, so that senders and registrations share one spelling. The
 * two page names and the two "require" names are bound to commands at the module's startup. The
 * map sends "popRewardWindow" after a walk that took prizes, and "showPrizeDetail", with the
 * prize's node as its body, when a tap lands on a prize.
 */
#pragma once

/// What is sent on the "dailySign" facade.
struct DailySignNotifications {
    static constexpr const char* SHOW_DAILY_SIGN_PAGE = "showDailySignPage";
    static constexpr const char* DECODE_DAILY_SIGN_PAGE_AHEAD = "decodeDailySignPageAhead";
    static constexpr const char* REQUIRE_SIGN_IN_STATE = "requireSignInState";
    static constexpr const char* REQUIRE_PLAY_DICE_RESULT = "requirePlayDiceResult";
    static constexpr const char* REFRESH_DAILY_SIGN_LAYER = "refreshDailySignLayer";
    static constexpr const char* SHOW_CHARACTER = "showCharacter";
    static constexpr const char* DICE_RESULT_RECEIVED = "diceResultReceived";
    static constexpr const char* MOVE_CHARACTER = "moveCharacter";
    static constexpr const char* HIDE_BLACK_BG = "hideBlackBg";
    static constexpr const char* POP_REWARD_WINDOW = "popRewardWindow";
    static constexpr const char* SHOW_PRIZE_DETAIL = "showPrizeDetail";
    static constexpr const char* SET_DAILY_SIGN_LAYER_VISIBLE = "setDailySignLayerVisible";
    static constexpr const char* DAILY_SIGN_LAYER_EXIT = "dailySignLayerExit";
    static constexpr const char* RECEIVE_PLAY_DICE_RESULT = "receivePlayDiceResult";
    static constexpr const char* RECEIVE_SIGN_IN_STATE = "receiveSignInState";
};
