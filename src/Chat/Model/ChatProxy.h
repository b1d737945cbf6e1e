#pragma once

#include "Chat/Model/ChatVO.h"
#include "mvc/Roles.h"
#include "proto/Codes.h"
#include "proto/chat.h"
#include "proto/flower.h"
#include "proto/nation.h"

#include <deque>
#include <map>
#include <set>

/// The public chat: the messages of its six channels, and what is needed to enter them and to page back.
/// A channel is a `qv_proto::ChannelType`; a tab of the screen shows several.
class ChatProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "ChatProxy";
    static constexpr std::uint64_t kNoOldestId = ~std::uint64_t{0};

    enum NationTitle { kNoTitle, kKing, kPrimeMinister, kGeneral };

    struct Channel {
        std::deque<ChatMessage> messages; ///< In the order of arrival.
        std::uint64_t newestId = 0;
        std::uint64_t oldestId = kNoOldestId;
        int hasMorePrev = 1; ///< How many older messages the server has, once it has said so.
    };

    ChatProxy() { clear(); }
    void clear();

    /// Null for a value that is no channel.
    Channel* channel(int value);
    /// Every message passes here, also one that cannot be shown.
    void pushMsgId(const ChatMessage& message);
    void pushChatMessage(const ChatMessage& message);
    /// The nation's loudspeaker channel answers neither of these two.
    ChatMessage* getChatMsg(std::uint64_t messageId, int channelValue);
    std::uint64_t getLastMessageId(int channelValue);
    std::uint64_t getOldestMessageId(int channelValue);
    /// What the tab of that channel shows: by time, but loudspeakers that are still in effect last.
    std::vector<ChatMessage> getMessageInChannel(int tab);

    /// Queues a loudspeaker message for the home screen, where at most two wait.
    void pushWaitToshowList(const ChatMessage& message);
    void sortWaitToshowList();
    /// 1 while the home screen shows a loudspeaker message.
    void setBigSpeakState(int state) { bigSpeakState = state; }
    int getBigSpeakState() const { return bigSpeakState; }

    void enterWorldChannels();
    void enterNationChannels();
    void enterChannel(int channelValue);
    void enterAllChannel();
    static void quitChannel(int channels);
    static void quitAllChannel();
    struct Page {
        int channel;
        int messages;
    };
    /// Asks for so many messages before the oldest that each channel holds.
    void askForPrevious(std::initializer_list<Page> pages);
    /// Asks for the page before what the current tab holds.
    void getPrevMsgReq();
    bool hasExtraPrevChatMsg();

    /// Any nation's office counts, whatever nation is asked about.
    NationTitle getNationTitle(int nation, std::uint64_t playerId) const;
    /// How many terms a king has reigned. The server does not tell.
    int getKingCount(int /*nation*/, std::uint64_t /*playerId*/) const { return 0; }

    /// The newest nation message that the player has seen, kept in the stored settings for each account.
    static void setLastReadNationMsgId(std::uint64_t messageId);
    static std::uint64_t getSaveLastReasNationMsgId();
    void readNationChannelMsg();

    /// Keeps the last 20 fetched.
    void addVoiceCache(VoiceCacheData voice);
    VoiceCacheData* getVoiceCache(std::uint32_t voiceId);
    std::uint64_t getLatestVoiceMsgId(const std::string& senderName) const;
    bool isLatestVoiceMsg(std::uint64_t messageId, const std::string& senderName) const;

    FlowerHistoryVO* pushFlowerHistory(std::string_view giver, std::string_view receiver, int count);
    /// Null for a lamp that is no gift of flowers. A lamp comes again with every entry to the system channel: each
    /// `message_id` is counted once.
    FlowerHistoryVO* pushFlowerHistory(const qv_proto::RevolvingLampMessage& lamp);
    FlowerHistoryVO* getFlowerHistory(std::string_view receiver);

    int curChannel = qv_proto::CHANNEL_WORLD; ///< The selected tab.
    bool chatOpen = false;
    int bigSpeakState = 0; ///< 1 while the home screen shows a loudspeaker message.
    std::vector<ChatMessage> waitToShow;
    int freeSpeakerCount = 0;
    int speakerCount = 0;
    int bigSpeakerCount = 0;
    std::uint32_t playingVoiceId = 0; ///< The voice being fetched or played; 0 for none.
    bool hasNationMiniInfo = false;
    std::vector<qv_proto::NationMiniInfo> nationMiniInfo; ///< The court of every nation.

    // Replies are held until all of one round of requests have come.
    int enterPending = 0; ///< The sum of the channels awaited.
    std::vector<qv_proto::EnterChatRoomAck> enterAcks;
    int prevChannels = 0;
    int prevPending = 0; ///< The number of replies awaited.
    std::vector<qv_proto::GetPrevChannelMessageAck> prevAcks;

    /// The last five messages, oldest first, and the ticks since the newest: the nation war shows them.
    std::deque<ChatMessage> recent;
    std::uint8_t recentAge = 0;

private:
    void enter(std::initializer_list<Page> pages);

    std::map<int, Channel> m_channels;
    std::deque<FlowerHistoryVO> m_flowerHistory;
    std::deque<VoiceCacheData> m_voiceCache;
    std::map<std::string, std::uint64_t> m_latestVoiceIds;
    std::set<std::uint64_t> m_countedGifts; ///< Lamps of flowers given, by `message_id`.
};

/// The season's ranking by flowers received.
class TopFlowerProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "TopFlowerProxy";

    void updateData(int gotFlower, int rank);
    void updateTopData(std::span<const qv_proto::FlowerListItem> items) { topTen.assign(items.begin(), items.end()); }
    void clear();

    std::uint32_t seasonEndTime = 0;
    int gotFlowerCount = 0;
    int flowerRank = 0;
    std::vector<qv_proto::FlowerListItem> topTen;
};
