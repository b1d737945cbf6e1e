/*
 * Names the messages exchanged on the friend facade, as text constants shared by senders and
 * receivers. FriendProxy sends one when its conversations change, the conversation list opens a
 * chat with another, and the startup command binds one to the reading of stored chats.
 */
#pragma once

/// What is sent on the "friend" facade.
struct FriendNotifications {
    // Bound at startup to ReadChatRecordFromDBCMD, the single command registered on the friend
    // facade there.
    static constexpr const char* INIT_FRIEND_CHAT_RECORD = "initFriendChatRecord";
    static constexpr const char* CMD_SHOW_WRITE_INVITE_CODE_LAYER = "CMD_SHOW_WRITE_INVITE_CODE_LAYER";
    // The text is spelled differently from the constant, so go through the constant: a literal
    // typed by hand would easily miss it.
    static constexpr const char* SET_FRIEND_LIST_DATA = "setFreidnListData";
    static constexpr const char* REFRESH_SEARCH_FRIEND_RANK_POS = "refreshSearchFriendRankPos";
    static constexpr const char* REFRESH_FRIEND_RANK_POS = "refreshFriendRankPos";
    static constexpr const char* REFRESH_INVITE_LIST = "refreshInviteList";
    static constexpr const char* REFRESH_VISIT_STATE = "refreshVisitState";
    // FriendProxy sends this without a body after a conversation's latest message changes or its
    // line is removed; receivers read the new state from m_chatRecords.
    static constexpr const char* CHAT_FRIENDS_REFRESH = "chatFriendsRefresh";
    static constexpr const char* FRIENDS_SLOT_REFRESH = "friendsSlotRefresh";
    static constexpr const char* FRIENDS_REFRESH = "friendsRefresh";
    static constexpr const char* DOWN_CHAT_LAYER = "downChatLayer";
    static constexpr const char* UP_CHAT_LAYER = "upChatLayer";
    static constexpr const char* SHOW_CACHE_CHATINFO = "showCacheChatInfo";
    static constexpr const char* CLOSE_SEARCH_RESULT = "closeSearchResult";
    static constexpr const char* SHOW_SHAKE = "showShake";
    static constexpr const char* SHOW_MM = "SHOW_MM";
    // Carries the partner's actor id when a row of the conversation list is tapped.
    static constexpr const char* SHOW_FRIEND_CHAT = "showFriendChat";
    static constexpr const char* SHOW_SHAKE_SEARCH_RESULT = "showShakeSearchResult";
    static constexpr const char* SHOW_FRIEND_SEARCH_RESULT = "showFriendSearchResult";
    static constexpr const char* SHOW_FRIEND_SEARCH = "showFriendSearch";
    static constexpr const char* SHOW_FRIEND_BUSSINESS_CARD = "showFriendBussinessCard";
    static constexpr const char* SHOW_FRIEND_RECOMMEND = "showFriendRecommend";
    static constexpr const char* SHOW_FRIEND_CHUANSHU = "showFriendChuanshu";
    static constexpr const char* SHOW_FRIEND_INVITE_LIST = "showFriendInviteList";
    static constexpr const char* SHOW_FRIEND_LISTTAB = "showFriendListTab";
    static constexpr const char* SHOW_FRIEND_LIST = "showFriendList";
    static constexpr const char* CHAT_SUBMIT = "chatSubmit";
};
