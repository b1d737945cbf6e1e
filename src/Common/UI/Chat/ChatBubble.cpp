/*
 * Makes the bubbles of chat messages: text with a link that can be touched, and voice with a
 * length, a flower button and a speaker that moves while it plays. A click on a voice asks
 * SoundBubbleManager to play or stop it; startPlayingSound() then starts the count, and step() or
 * soundCompletedHandler() ends it. If no start comes in time, waitedInVain() shows an error.
 * Bubbles can be filled again, so init() creates each part once and updates it afterwards.
 */
#include "Common/UI/Chat/ChatBubble.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/SequenceSprite.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int kViewZ = 10;
constexpr float kLinkTouchGrowth = 1.2f;
/// How long a requested voice may take to start.
constexpr float kStartWait = 7.0f;
constexpr int kCannotPlayRow = 18003;

// Read at each call, so sizes follow the scale in force when a bubble is filled.
float s(float points)
{
    return points * Global::g_scale;
}

/// The player's own voice shows the second of each pair of pictures, another's the first.
constexpr int kOthersPicture = 1;
constexpr int kOwnPicture = 2;
constexpr const char* kFlowerPicture = "allinternal/chat/flower_0.png";

std::string backgroundPicture(int kind)
{
    return fmt::format("allinternal/chat/soundBubble_{}.png", kind);
}

std::string speakerPicture(int kind)
{
    return fmt::format("allinternal/chat/speakIcon_{}.png", kind);
}

} // namespace

void ChatSentenceBubble::initBubble(ChatSentence& sentence)
{
    // A bubble filled again drops its old text first, or both would be drawn on top of each other.
    if (m_view)
        m_view->removeFromParent();
    m_sentence = sentence;
    m_view = m_sentence.createMessageNode();
    const Size text = m_sentence.size();
    m_view->setContentSize(text);
    m_view->setPosition(0, s(13));
    addChild(m_view, kViewZ);
    // The bubble is 21 points taller than its text, which stands 13 points up: at scale 1, a text
    // 40 high makes a bubble 61 high.
    setContentSize({text.width, text.height + s(21)});
}

bool ChatSentenceBubble::isLinkItemTouch(const Touch& touch) const
{
    if (!m_view || m_sentence.touchRect.size.width <= 0)
        return false;
    // touchRect is in the coordinates of the text's node, so the touch is converted to them before
    // the test.
    const Vec2 at = m_view->toLocal(touch.location());
    Rect area = m_sentence.touchRect;
    // The origin stays and only the size grows: a link 100 wide answers to touches up to 120 from
    // its left edge.
    area.size = {area.size.width * kLinkTouchGrowth, area.size.height * kLinkTouchGrowth};
    return area.contains(at);
}

Ref<SoundBubble> SoundBubble::createSilent(int seconds)
{
    auto bubble = make<SoundBubble>();
    // Both the flag and the content node must be set before init(), which disables the button and
    // hides the flower by the flag, and adds its parts to that node.
    bubble->m_silent = true;
    bubble->m_content = make<Node>();
    bubble->addChild(bubble->m_content);
    bubble->init(seconds);
    return bubble;
}

bool SoundBubble::isOwn() const
{
    // A message with sender 0 is never the player's own, even while ACTOR_ID is 0.
    return m_message.senderId != 0 && m_message.senderId == PlayerProxy::ACTOR_ID;
}

void SoundBubble::initBubble(ChatSentence& sentence)
{
    // Kept before the message is shown, because init() ends in refreshFlowerSender(), which draws
    // this sentence. A sentence without a message is shown as an empty ChatMessage.
    m_sentence = sentence;
    if (!m_content) {
        m_content = make<Node>();
        addChild(m_content);
    }
    initBubble(sentence.message.value_or(ChatMessage{}));
}

void SoundBubble::initBubble(const ChatMessage& message)
{
    if (!m_content) {
        m_content = make<Node>();
        addChild(m_content);
    }
    // Set before init(), where isOwn() reads it to choose pictures and colour.
    m_message = message;
    init(message.voiceSeconds);
    // A bubble given the message whose voice is playing keeps its count; with any other message,
    // or voice id 0, it goes back to rest.
    if (!SoundBubbleManager::instance().isPlayingState(m_message.voiceId) || m_message.voiceId == 0) {
        _stopPlayingAm();
        stopCounting();
        m_played = 0;
    }
    unschedule(&SoundBubble::waitedInVain);
}

// The width grows faster than the length, between 0.65 and 2.5 times the background. With a
// background 200 wide, 1 second gives 130, 6 seconds give 130 + 6 * 30 = 310, and 10 seconds would
// give about 517 but stop at 500.
Size SoundBubble::bubbleSize(int seconds) const
{
    float width = 0.65f * m_backgroundSize.width;
    if (seconds != 1)
        width += static_cast<float>(seconds) * std::sqrt(150.0f * static_cast<float>(seconds));
    return {std::min(width, 2.5f * m_backgroundSize.width), m_backgroundSize.height};
}

std::vector<std::string> SoundBubble::pictureFiles()
{
    // Uses the same names as init(); the frames of the playing animation are not in the list.
    return {backgroundPicture(kOthersPicture), backgroundPicture(kOwnPicture), speakerPicture(kOthersPicture),
            speakerPicture(kOwnPicture), kFlowerPicture};
}

void SoundBubble::init(int seconds)
{
    const int picture = isOwn() ? kOwnPicture : kOthersPicture;
    // A voice of 0 seconds is labelled as 1, while the width and m_seconds keep the 0.
    const std::string lengthText = tr("voiceTimeFormat", "chat", std::max(seconds, 1));
    const std::string background = backgroundPicture(picture);
    if (!m_button) {
        // Measured once, with the first picture, and kept when the background changes later.
        // bubbleSize() and the flower's side depend on it, so this must run before they are used.
        m_backgroundSize = Sprite::create(background)->contentSize();
        m_button = Button::create(background);
        m_button->setAnchor({0, 0});
        m_button->setZoomOnTouch(false);
        m_button->setClickSound({});
        m_button->clicked.connect(this, [this](Control*) { onButtonClick(); });
        m_content->addChild(m_button);
    } else {
        m_button->setBackground(background);
    }
    m_button->setContentSize(bubbleSize(seconds));
    m_button->setEnabled(!m_silent);

    const Size button = m_button->contentSize();
    const Vec2 speakerAt{m_button->position().x + s(60), m_button->position().y + (button.height - s(20)) * 0.5f};
    const std::string speaker = speakerPicture(picture);
    if (!m_speaker) {
        m_speaker = Sprite::create(speaker);
        m_content->addChild(m_speaker, 1);
    } else {
        m_speaker->setImage(speaker);
    }
    m_speaker->setPosition(speakerAt);

    // The animation lies on the same spot as the still speaker and starts hidden; a click and
    // _stopPlayingAm() swap which of the two is seen.
    if (!m_playing) {
        m_playing = SequenceSprite::create(3, 6, "allinternal/chat/speakIconAM_%d.png");
        m_playing->openBlend(true);
        m_playing->m_isLoop = true;
        m_playing->setVisible(false);
        m_content->addChild(m_playing, 2);
    } else {
        m_playing->stop();
    }
    m_playing->setPosition(speakerAt);

    if (!m_length) {
        m_length = Label::create(lengthText, LabelChatNode::fontName, s(42));
        m_length->setAnchor({0, 0.5f});
        m_content->addChild(m_length);
    }
    m_length->setText(lengthText);
    m_length->setColor(isOwn() ? Color{24, 250, 46} : Color{60, 114, 250});
    m_length->setPosition(button.width + s(18), speakerAt.y);

    const float side = m_backgroundSize.height;
    if (!m_flowerButton) {
        m_flowerButton = make<Button>();
        m_flowerButton->setContentSize({side, side});
        m_flowerButton->setClickSound({});
        m_flowerButton->setSelectorName("onFlowerClick");
        m_flowerButton->clicked.connect(this, [this](Control*) { onFlowerClick(); });
        m_content->addChild(m_flowerButton);
        m_flower = Sprite::create(kFlowerPicture);
        m_content->addChild(m_flower);
    }
    m_flowerButton->setVisible(!m_silent);
    m_flower->setVisible(!m_silent);
    // Placed from the label's measured width, so the text must be set before. At scale 1, a button
    // 200 wide puts the label at 218; with a label 50 wide and a side of 60, the flower is centred
    // at 218 + 50 + 30 + 18 = 316.
    const Vec2 flowerAt{m_length->position().x + m_length->contentSize().width + side * 0.5f + s(18), speakerAt.y};
    m_flowerButton->setPosition(flowerAt);
    m_flower->setPosition(flowerAt);

    m_seconds = seconds;
    // Sets the height back to the button's, to which refreshFlowerSender() may add, so that call
    // has to come after it.
    setContentSize(button);
    refreshFlowerSender();
}

void SoundBubble::refreshFlowerSender()
{
    if (m_flowerSenders) {
        m_flowerSenders->removeFromParent();
        m_flowerSenders = nullptr;
    }
    // Undoes the lift of an earlier fill before any early return.
    m_content->setPosition(0, 0);
    if (m_silent || m_message.senderName.empty())
        return;
    auto& chat = proxy<ChatProxy>();
    // The line of flowers appears just under the sender's latest voice message, and needs a
    // sentence that has nodes to draw.
    if (!chat.getFlowerHistory(m_message.senderName) ||
        !chat.isLatestVoiceMsg(m_message.messageId, m_message.senderName) || m_sentence.nodes().empty())
        return;
    const int fullSize = LabelChatNode::fontSize;
    // The font size is shared by all chat labels, so it is lowered for this one call and put back
    // at once. The cast drops the fraction: 32 becomes 28.
    LabelChatNode::fontSize = static_cast<int>(0.9f * static_cast<float>(fullSize));
    m_flowerSenders = m_sentence.createMessageNode();
    LabelChatNode::fontSize = fullSize;
    addChild(m_flowerSenders);
    const float offset = s(8) + m_sentence.size().height;
    m_content->setPosition(0, offset);
    setContentSize({contentSize().width, contentSize().height + offset});
}

bool SoundBubble::isPlayingShown() const
{
    return m_playing && m_playing->isVisible();
}

void SoundBubble::onEnter()
{
    ChatBubble::onEnter();
    // A silent bubble has no voice to follow, so it does not register.
    if (!m_silent)
        SoundBubbleManager::instance().regObserver(this);
}

void SoundBubble::onExit()
{
    SoundBubbleManager::instance().unregObserver(this);
    ChatBubble::onExit();
}

void SoundBubble::onButtonClick()
{
    if (m_silent)
        return;
    auto& voices = SoundBubbleManager::instance();
    // A second click on a playing voice stops it; voice id 0 does not count as playing.
    if (voices.isPlayingState(m_message.voiceId) && m_message.voiceId != 0) {
        voices.stopPlaySoundMsgRequest(m_message);
        _stopPlayingAm();
        stopCounting();
        logDebug("stopPlay, {}", m_message.messageId);
        return;
    }
    logDebug("-------onBubble click");
    // Scheduled before the request, so that startPlayingSound() can cancel the wait even if it is
    // called during the request. The animation below runs from the click on, ahead of the sound.
    scheduleOnce(&SoundBubble::waitedInVain, kStartWait);
    voices.playSoundMsgRequest(m_message);
    m_playing->play();
    m_playing->setVisible(true);
    m_speaker->setVisible(false);
}

void SoundBubble::onFlowerClick()
{
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_SEND_FLOWER_LAYER, m_message);
}

void SoundBubble::startPlayingSound(std::uint32_t voiceId)
{
    // The id tells this bubble's voice from those of other bubbles.
    if (voiceId != m_message.voiceId)
        return;
    logDebug("startPlayingSound, {}", m_message.messageId);
    m_played = 0;
    schedule(&SoundBubble::step);
    unschedule(&SoundBubble::waitedInVain);
}

void SoundBubble::soundCompletedHandler(std::uint32_t voiceId)
{
    if (voiceId == m_message.voiceId) {
        _stopPlayingAm();
        stopCounting();
    }
    unschedule(&SoundBubble::waitedInVain);
}

// Counts the voice's own length, so the speaker comes to rest even if no report of the end
// arrives: 3 seconds at 0.5 a step end on the sixth step.
void SoundBubble::step(float dt)
{
    m_played += dt;
    if (m_played < static_cast<float>(m_seconds))
        return;
    stopCounting();
    _stopPlayingAm();
    m_played = 0;
    logDebug("sound completed, {}", m_message.messageId);
}

void SoundBubble::stopCounting()
{
    unschedule(&SoundBubble::step);
}

// Does nothing before init() has made the animation. After that it reports the voice as completed
// on each call, whether or not it was playing, and brings back the still speaker.
void SoundBubble::_stopPlayingAm()
{
    if (!m_playing)
        return;
    SoundBubbleManager::instance().playSoundCompletedRequest(m_message);
    m_playing->stop();
    m_playing->setVisible(false);
    m_speaker->setVisible(true);
}

// Runs kStartWait seconds after a click unless the wait was cancelled, and puts the bubble back to
// rest so that it can be clicked again.
void SoundBubble::waitedInVain()
{
    showErrorText(kCannotPlayRow);
    SoundBubbleManager::instance().playSoundCompletedRequest(m_message);
    _stopPlayingAm();
    stopCounting();
}

Ref<ChatBubble> BubbleFactory::createBubble(const ChatMessage& message)
{
    Ref<ChatBubble> bubble;
    switch (message.messageType) {
    case qv_proto::CHAT_MESSAGE_TEXT:
    case qv_proto::CHAT_MESSAGE_LAMP: bubble = make<ChatSentenceBubble>(); break;
    case qv_proto::CHAT_MESSAGE_VOICE: bubble = make<SoundBubble>(); break;
    // Other message types have no bubble, so the caller has to expect null. A bubble that is
    // returned has its kind but no content until initBubble().
    default: return nullptr;
    }
    bubble->setKind(message.messageType);
    return bubble;
}

Ref<Node> makeVoiceItem(int seconds)
{
    // The result is at rest for good: its button is disabled and its flower hidden.
    return SoundBubble::createSilent(seconds);
}
