/*
 * Names the notifications by which the system module's commands, screens and callers in other
 * places reach each other without knowing each other's classes. Six of them are tied to commands
 * when the module starts; others ask for a screen, such as the VIP screen offered by
 * `VIPFuncGuide`. Sender and receiver must agree on the text, so both should use the constant and
 * not a literal, because several texts are spelled differently from their constants.
 */
#pragma once

/// What is sent on the "system" facade.
struct SystemNotifications {
    static constexpr const char* GOODS_ADD_INFO = "goodsAddInfo";
    static constexpr const char* LOAD_NOTICE_DATA = "loadNoticeData";
    static constexpr const char* FIRST_SHOW_NOTICE = "firstShowNotice";
    static constexpr const char* CHECK_REWARD_REACH = "checkRewardReach";
    /// The collected cards have come: the growth rewards for collecting are reached or not.
    static constexpr const char* CARD_COLLECTION_CHANGED = "cardCollectionChanged";
    static constexpr const char* UPDATE_DAY_ACTIVE = "updateDayActive";
    static constexpr const char* ON_SHARE_RESULT = "onShareResult";
    static constexpr const char* CHECK_SHARE = "checkShare";
    static constexpr const char* SHOW_VIP_LAYER = "showVIPLayer";
    // Doubles as a page name: a mail row pushes it on the page stack before a duel and hands it to
    // `checkPage` when the duel is refused. Both uses must keep the same constant.
    static constexpr const char* SHOW_MAIL_BR_LAYER = "showMailBrLayer";
    static constexpr const char* SHOW_PRIZE_LIST = "showPrizeList";
    // Has the same text as `SHOW_ACTIVE_REWARD_DETAIL`, so the two are one notification under two
    // names.
    static constexpr const char* SHOW_ACTIVE_DETAIL = "showActiveDetail";
    // Has the same text as `SHOW_GROWTH_REWARD_DETAIL`; changing one alone would split them.
    static constexpr const char* SHOW_GROWTH_DETAIL = "showGrowthDetail";
    // The text differs from the constant's spelling, so a literal typed from the name would not
    // match.
    static constexpr const char* BALANCE_REFRESHED = "balanceRefeshed";
    static constexpr const char* VIP_FUNC_REFESH = "vipFuncRefesh";
    static constexpr const char* SHOW_NOTICE_LAYER = "showNoticeLayer";
    static constexpr const char* SHOW_GIFT_PAKAGE_DETAIL = "showGiftPakageDetail";
    static constexpr const char* UPDATE_INVITEE_LIST = "updateInviteeList";
    static constexpr const char* SHOW_RECOMMEND_LAYER = "showRecommendLayer";
    static constexpr const char* SHOW_MAIL_LAYER = "showMailLayer";
    static constexpr const char* NOTIFY_ENTER_HOME = "NOTIFY_ENTER_HOME";
    static constexpr const char* NOTIFY_LEAVE_HOME = "NOTIFY_LEAVE_HOME";
    static constexpr const char* SYSTEM_SHOW = "systemShow";
    static constexpr const char* SYSTEM_REQUEST_SYSTEM_STATES = "systemRequestSystemStates";
    static constexpr const char* SYSTEM_SWITCH_SHOW_FPS = "systemSwitchShowFPS";
    static constexpr const char* SHOW_MAIL_LIST = "showMailList";
    static constexpr const char* SHOW_ACTIVITIES_LIST = "showActivitiesList";
    static constexpr const char* SHOW_NOTICE_LIST = "showNoticeList";
    static constexpr const char* SHOW_ACTIVE_REWARD_DETAIL = "showActiveDetail";
    static constexpr const char* SHOW_GROWTH_REWARD_DETAIL = "showGrowthDetail";
    static constexpr const char* SHOW_DAY_PRIZE = "showDayPrize";
    static constexpr const char* SHOW_SIGN = "showSign";
    // A sign-in tile sends it with the day's number as `std::int64_t`.
    static constexpr const char* SHOW_SIGN_DAY_PRIZE = "showSignDayPrize";
    static constexpr const char* SHOW_VIP_UPDATE = "showVipUpdate";
    static constexpr const char* UPDATE_VIP_EXP_TIME = "updateVipExpTime";
    static constexpr const char* SHOW_GET_ITEM_INFO = "showGetItemInfo";
    static constexpr const char* SHARE = "share";
    static constexpr const char* SHOW_SHARE = "showShare";
    static constexpr const char* SHARE_EXIT = "shareExit";
    static constexpr const char* SHARE_SUCCESS = "shareSuccess";
    static constexpr const char* RECOMMEND_SHARE = "recommendShare";
    static constexpr const char* SHARE_SELECTCARD = "shareSelectCard";
    static constexpr const char* NOTIFY_INVITE_LOGIN_REWARD = "notifyInviteLoginReward";
    static constexpr const char* CMD_SHOW_INVITE_LAYER = "CMD_SHOW_INVITE_LAYER";
    static constexpr const char* CMD_UPDATE_INVITE_REWARD_BUBBLE = "CMD_UPDATE_INVITE_REWARD_BUBBLE";
    static constexpr const char* CMD_UPDATE_INVITER_REWARD_LAYER = "CMD_UPDATE_INVITER_REWARD_LAYER";
    static constexpr const char* CMD_UPDATE_INVITEE_REWARD_LAYER = "CMD_UPDATE_INVITEE_REWARD_LAYER";
};
