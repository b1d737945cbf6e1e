/*
 * Gives the Baal notifications one shared spelling for senders and receivers; the strings must
 * stay distinct, since they tell the notifications apart.
 */
#pragma once

/// What is sent on the "baal" facade.
struct BaalNotifications {
    static constexpr const char* UPDATA_PK_INFO = "updatePKInfo";
    static constexpr const char* SHOW_BAAL = "showBaal";
    static constexpr const char* UPDATE_BAAL_LIST = "updateBaalList";
    static constexpr const char* SHOW_FIGHT_DETAIL = "showFightDetail";
    static constexpr const char* SHOW_NEW_BAAL = "showNewBaal";
    static constexpr const char* SHOW_REWARD = "showReward";
    static constexpr const char* BALL_LIST_EXIT = "ballListExit";
    static constexpr const char* SHOW_BAAL_DETAIL = "showBaalDetail";
    // Its body is the record of the Baal just fought.
    static constexpr const char* SHOW_BAAL_FIGHT_RESULT = "showBaalFightResult";
};
