/*
 * Names the notifications of the chat module as string constants, so that senders and receivers
 * share one spelling. The first five are bound to commands by ChatModuleStartupCMD. All values are
 * distinct, and a new one must stay so to be told apart.
 */
#pragma once

/// What is sent on the "chat" facade.
struct ChatNotifications {
    // The constant and its text are spelled differently, so a search for one does not find the
    // other.
    static constexpr const char* GET_RECNENT_LAMP = "getRecentLamp";
    static constexpr const char* CHECK_PREV_MESSAGE_COMPLETED = "checkPrevMessageCompleted";
    static constexpr const char* CHECK_BIG_SPEAK_MESSAGE_SHOW = "checkBigSpeakMessageShow";
    static constexpr const char* CHAT_SENTENCE_TOUCHED = "chatSentenceTouched";
    static constexpr const char* CHECK_NATION_NEW_MSG = "checkNationNewMsg";
    static constexpr const char* SHOW_CHAT = "showChat";
    static constexpr const char* RECONNECT_COMPLETED = "reconnectCompleted";
    static constexpr const char* RECIEVE_CHAT_MESSAGE = "recieveChatMessage";
    static constexpr const char* REFRESH_TOP_FLOWER_LAYER = "refreshTopFlowerLayer";
    // Not the constant of the same name in NetNotifications, which is registered on the core
    // facade and runs SendFlowerAckCMD.
    static constexpr const char* SEND_FLOWER_ACK = "sendFlowerAck";
    static constexpr const char* SPEAKER_COUNT_CHANGE = "speakerCountChange";
    static constexpr const char* CHANGE_CHAT_CHANNEL = "changeChatChannel";
    static constexpr const char* CHAT_SUBMIT = "chatSubmit";
    static constexpr const char* SHOW_SEND_FLOWER_LAYER = "showSendFlowerLayer";
    static constexpr const char* HIDE_SEND_FLOWER_LAYER = "hideSendFlowerLayer";
    static constexpr const char* SHOW_TOP_FLOWER_REWARD_LAYER = "showTopFlowerRewardLayer";
    static constexpr const char* HIDE_TOP_FLOWER_REWARD_LAYER = "hideTopFlowerRewardLayer";
    static constexpr const char* REFRESH_TOP_FLOWER_DATA = "refreshTopFlowerData";
    static constexpr const char* SHOW_CACHE_MSG = "showCacheMsg";
    static constexpr const char* PREV_MESSAGE_REFRESH = "prevMessageRefresh";
    static constexpr const char* CHAT_SENDER_PLAYER_INFO_ACK = "chatSenderPlayerInfoAck"; ///< Body: the 1123 reply.
    static constexpr const char* REFRESH_FLOWER_SENDERS = "refreshFlowerSenders";         ///< Body: a FlowerHistoryVO.
};
