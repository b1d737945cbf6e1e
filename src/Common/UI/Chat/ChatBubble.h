#pragma once

// The bubbles of the chats: a text bubble, and a voice bubble that plays its message through `SoundBubbleManager`.
// The world's and the nations' chat table, the private chat and the home screen's loudspeaker show them.

#include "Chat/Model/SoundBubbleManager.h"
#include "Common/UI/Chat/ChatSentence.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
class Button;
class Label;
class Sprite;
} // namespace engine
class SequenceSprite;

/// What a row of a chat shows under its title. Its content size is its size.
class ChatBubble : public engine::Node {
public:
    /// The `ChatMessage::messageType` that it was made for.
    std::uint8_t kind() const { return m_kind; }
    void setKind(std::uint8_t kind) { m_kind = kind; }

    virtual void initBubble(ChatSentence& sentence) = 0;

private:
    std::uint8_t m_kind = 0;
};

/// A text, laid out.
class ChatSentenceBubble : public ChatBubble {
public:
    void initBubble(ChatSentence& sentence) override;
    /// Whether the touch is on the join icon of a team-fight room's advert.
    bool isLinkItemTouch(const engine::Touch& touch) const;
    bool isSentenceTouch(const engine::Touch& touch) const { return isLinkItemTouch(touch); }

private:
    ChatSentence m_sentence;
    engine::Ref<engine::Node> m_view;
};

/// One voice message: a button as long as the recording, which plays or stops it, a flower button that offers to
/// give its speaker flowers, and under it who has given him flowers, if this is his latest voice.
class SoundBubble : public ChatBubble, public SoundObserver {
public:
    /// A voice item in a text, which shows its length and does not play.
    static engine::Ref<SoundBubble> createSilent(int seconds);
    /// The pictures that a bubble at rest shows, the player's own or another's.
    static std::vector<std::string> pictureFiles();

    void initBubble(ChatSentence& sentence) override;
    virtual void initBubble(const ChatMessage& message);
    void soundCompletedHandler(std::uint32_t voiceId) override;
    void startPlayingSound(std::uint32_t voiceId) override;
    /// Shows or removes the line of who gave flowers.
    virtual void refreshFlowerSender();
    const ChatMessage& message() const { return m_message; }
    bool isPlayingShown() const;

    void onEnter() override;
    void onExit() override;

protected:
    virtual void init(int seconds);
    virtual engine::Size bubbleSize(int seconds) const;
    virtual void onButtonClick();
    virtual void onFlowerClick();
    /// Shows the bubble at rest again. Only its own voice is ended with it.
    virtual void _stopPlayingAm();

    bool isOwn() const;
    void stopCounting();

    ChatMessage m_message;
    ChatSentence m_sentence;
    engine::Ref<engine::Node> m_content;
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Button> m_flowerButton;
    engine::Ref<engine::Sprite> m_flower;
    engine::Ref<engine::Sprite> m_speaker;
    engine::Ref<SequenceSprite> m_playing;
    engine::Ref<engine::Label> m_length;
    engine::Ref<engine::Node> m_flowerSenders;
    int m_seconds = 0;
    float m_played = 0;
    engine::Size m_backgroundSize; ///< The button's picture before it is stretched.
    bool m_silent = false;

private:
    void step(float dt);
    void waitedInVain();
};

/// Makes the bubble of a message's kind: text and announcements, or voice; null for any other.
namespace BubbleFactory {
engine::Ref<ChatBubble> createBubble(const ChatMessage& message);
}

/// The view of a voice item in a text.
engine::Ref<engine::Node> makeVoiceItem(int seconds);
