/*
 * Names the notifications by which the module's commands, screens and mediator talk to each other.
 * Senders and listeners meet through the string values, so each value has to differ from the rest,
 * and code should use the constants instead of writing the strings out.
 */
#pragma once

/// What is sent on the "needForFight" facade.
struct NeedForFightNotifications {
    // This name, the three after it and RECONNECT_COMPLETED are bound to commands in
    // NeedForFightModuleStartupCMD.
    static constexpr const char* CHECK_COMBAT_RECORD = "checkCombatRecord";
    static constexpr const char* CHECK_TEAMFIGHT_REWARD = "checkTeamFightReward";
    static constexpr const char* CLEAR_TEAM_FIGHT_DATA = "clearTeamFightData";
    static constexpr const char* CHECK_NFF_STATUS = "CHECK_NFF_STATUS";
    // Contains the whole value of NFF_SHOW_FIGHT_BEGIN_ANIM, so the two can only be told apart by
    // comparing complete strings.
    static constexpr const char* NFF_SHOW_FIGHT_BEGIN_ANIM_END = "NFF_SHOW_FIGHT_BEGIN_ANIM_END";
    static constexpr const char* NFF_UPDATE_FIGHT_LAYER_VALUE = "NFF_UPDATE_FIGHT_LAYER_VALUE";
    static constexpr const char* SHOW_RANK_LOW = "showRankLow";
    static constexpr const char* SHOW_RANK_HIGH = "showRankHigh";
    static constexpr const char* NFF_ENTER_ROOM_FROM_CHAT = "NFF_ENTER_ROOM_FROM_CHAT";
    // The room screen posts this one second after it finds that its room is gone or the player is
    // no longer in it.
    static constexpr const char* SHOW_NEED_FOR_FIGHT_LAYER = "showNeedForFightLayer";
    static constexpr const char* SHOW_JOIN_LAYER = "showJoinLayer";
    static constexpr const char* SHOW_LEADER_ROOM_LAYER = "showLeaderRoomLayer";
    static constexpr const char* SHOW_MEMBER_ROOM_LAYER = "showMemberRoomLayer";
    static constexpr const char* SHOW_INVITE_LAYER = "showInviteLayer";
    /// A page of the friend list has come, with the friends' times away.
    static constexpr const char* FRIEND_LIST_REFRESHED = "friendListRefreshed";
    static constexpr const char* UPDATE_ROOM_INFO = "updateRoomInfo";
    /// The connection has been repaired and the player is logged in again.
    static constexpr const char* RECONNECT_COMPLETED = "reconnectCompleted";
    static constexpr const char* UPDATE_ROOM_LIST = "updateRoomList";
    static constexpr const char* DISABLE_READY_BTN = "disableReadyBtn";
    // The value is spelt differently from the constant. A listener that used a hand-written
    // "updateLockRoomBtn" would never match it.
    static constexpr const char* UPDATE_LOCK_ROOM_BTN = "updateLoclRoomBtn";
    // Also the beginning of the next value, so a test by prefix would take one for the other.
    static constexpr const char* OPEN_TEAM_FIGHT_REWARD = "openTeamFightReward";
    static constexpr const char* OPEN_TEAM_FIGHT_REWARD_CLICK = "openTeamFightRewardClick";
    static constexpr const char* SHOW_TEAM_FIGHT_REWARD_LAYER = "showTeamFightRewardLayer";
    static constexpr const char* SHOW_RANK_MID = "showRankMid";
    static constexpr const char* SHOW_RANK_SELF = "showRankSelf";
    static constexpr const char* UPDATE_RANK_LIST_LOW = "updateRankListLow";
    static constexpr const char* UPDATE_RANK_LIST_MID = "updateRankListMid";
    static constexpr const char* UPDATE_RANK_LIST_HIGH = "updateRankListHigh";
    static constexpr const char* UPDATE_RANK_LIST_SELF = "updateRankListSelf";
    static constexpr const char* UPDATE_ROOM_MESSAGE = "updateRoomMessage";
    static constexpr const char* UPDATE_REWARD_OPEN_STATUS = "updateRewardOpenStatus";
    // The value doesn't follow the constant's name to the end, so it can't be derived from it.
    static constexpr const char* CURRENT_REWARD_ROUND_OVER_NOTIFY = "currentRewardRoundOver";
    static constexpr const char* UPDATE_NFF_AVAIABLE_COUNT_BUBBLE = "UPDATE_NFF_AVAIABLE_COUNT_BUBBLE";
    static constexpr const char* NFF_FLIP_OVER = "NFF_FLIP_OVER";
    static constexpr const char* NFF_SHOW_FIGHT_RESULT = "NFF_SHOW_FIGHT_RESULT";
    static constexpr const char* NFF_SHOW_FIGHT_BEGIN_ANIM = "NFF_SHOW_FIGHT_BEGIN_ANIM";
    static constexpr const char* NFF_ENABLE_SKIP = "NFF_ENABLE_SKIP";
    static constexpr const char* NFF_DISABLE_SKIP = "NFF_DISABLE_SKIP";
};
