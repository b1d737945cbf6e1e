/*
 * Names the notifications that the boss's replies, page and dialogs pass over its facade, so that
 * sender and listener share one constant.
 */
#pragma once

/// What is sent on the "boss" facade.
struct BossNotifications {
    static constexpr const char* SHOW_BOSS_RESULT = "showBossResult";
    // Sent as the result popup closes, and pushed on the page stack before the ranking opens, as
    // the page to come back to.
    static constexpr const char* SHOW_BOSS_LAYER = "showBossLayer";
    static constexpr const char* SHOW_RANK_LAYER = "showRankLayer";
    static constexpr const char* BOSS_RESET_CD = "bossResetCD";
    static constexpr const char* ON_GOLD_CHANGED = "onGoldChanged";
    static constexpr const char* BOSS_LATEST_ATTACK_DATA_CHANGED = "bossLatestAttackData";
    static constexpr const char* BOSS_PAGE_RANK_LIST_DATA_CHANGED = "bossPageRankListData";
    static constexpr const char* MY_BOSS_RANK_LIST_DATA_CHANGED = "myBossRankListData";
    static constexpr const char* BOSS_ATTACK = "bossAttack";
    static constexpr const char* BOSS_BUFF_CHANGED = "bossComfirmBuff";
    static constexpr const char* BOSS_CLOSE_BIG_CARD = "bossCloseBigCard";
    static constexpr const char* SHOW_REWARD_BIG_CARD = "showRewardBigCard";
};
