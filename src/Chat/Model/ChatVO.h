#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One message of the public chat.
struct ChatMessage {
    /// The id by which a voice is fetched, cached and played: the low 32 bits of its message's id.
    static std::uint32_t voiceIdOf(std::uint64_t messageId) { return static_cast<std::uint32_t>(messageId); }
    /// Whether it is a loudspeaker message less than a minute old.
    static bool isBigSpeakChatInEffect(const ChatMessage& message);

    std::uint64_t messageId = 0;
    std::uint8_t channel = 0;     ///< A `qv_proto::ChannelType`.
    std::uint8_t messageType = 0; ///< A `qv_proto::ChatMessageType`.
    std::uint32_t instanceId = 0;
    std::uint32_t time = 0; ///< Seconds of the server's clock.
    std::string text;       ///< With its rich-text tags.

    std::uint64_t senderId = 0;
    std::string senderName;
    std::uint8_t senderNation = 0;

    bool isLamp = false;
    bool showInWorld = false; ///< A lamp message that the world tab shows too.
    bool isRoomAdvert = false;
    std::uint32_t voiceId = 0;
    std::uint16_t voiceSeconds = 0;
};

/// A recording that has been fetched: an AMR file.
struct VoiceCacheData {
    std::uint32_t voiceDataId = 0; ///< `ChatMessage::voiceIdOf` its message.
    std::vector<std::uint8_t> voiceBytes;
};

/// Whether a comes before b in the loudspeaker queue: by time, which is read as signed.
bool sortFunc(const ChatMessage& a, const ChatMessage& b);
/// The order of a tab: by time, but loudspeaker messages still in effect after all others.
bool sortChatMessage(const ChatMessage& a, const ChatMessage& b);

struct SenderFlowerStuct {
    std::string senderName;
    int flowerCount = 0;
};

/// Who has given one player how many flowers.
struct FlowerHistoryVO {
    void pushSenderPlayer(std::string_view name, int count);
    int getTotalCount() const;
    /// The most generous first.
    std::vector<std::string> getSenderPlayers();

    std::string receiverName;
    std::vector<SenderFlowerStuct> senders;
};
