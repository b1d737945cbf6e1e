/*
 * Runs the message strip of the home screen: loudspeaker messages, as running text or as a voice
 * bubble, beside the chat and login reward buttons. HomeMessageLayer passes a message on to
 * BigSpeakLayer, which picks the form by the message type. Text counts as started at once, a voice
 * reports its start when its bubble is clicked. The end of either arrives in _complete, through
 * the ticker's signal or the bubble's callback, and there the strip is marked idle before the chat
 * and reward modules are notified.
 */
#include "Home/View/HomeMessageLayer.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/UI/Chat/ChatBubble.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/MarqueeLabel.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/SequenceSprite.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

#include "engine/action/Actions.h"
#include "engine/base/Signal.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include <cmath>

using namespace engine;

/// A ticker that shows only what it is given, once.
class BigSpeakMarqueeLabel : public MarqueeLabel {
public:
    Signal<> completed;

    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the ticker's own entrance would clear the text.
    void onEnter() override { Node::onEnter(); }
    void nextTestStr() override
    {
        clearAllLabels();
        completed.emit();
    }
};

/// A loudspeaker's voice on the home strip: as long as the recording, with the speaker's name. It tells its strip when
/// it starts to play and when it has played to the end; one that is stopped early has not completed.
class BigSpeakSoundBubble : public SoundBubble {
public:
    // Either callback may be empty and is tested before the call. BigSpeakLayer sets both once,
    // when it makes the bubble, and they serve every later voice.
    std::function<void()> started;
    std::function<void()> completed;

protected:
    void init(int seconds) override;
    Size bubbleSize(int seconds) const override;
    void onButtonClick() override;
    void _stopPlayingAm() override;

private:
    Ref<Label> m_name;
    // The recording's seconds plus one; _stopPlayingAm takes the one off again when it tests for
    // the end.
    int m_limit = 0;
};

namespace {

constexpr int kStripTouchPriority = -1;

float scaled(float points)
{
    return points * Global::g_scale;
}

} // namespace

Size BigSpeakSoundBubble::bubbleSize(int seconds) const
{
    // The width grows faster than the length, up to a cap of 3.5 times the picture. With a picture
    // 200 wide, 6 seconds add 6 * sqrt(900) = 180 to 330, giving 510; 24 seconds would add 1440
    // and are held at 700. One second adds nothing.
    const float base = m_backgroundSize.width;
    const float grown =
        seconds != 1 ? static_cast<float>(seconds) * std::sqrt(150.0f * static_cast<float>(seconds)) : 0;
    return {std::min(3.5f * base, 1.65f * base + grown), m_backgroundSize.height};
}

void BigSpeakSoundBubble::init(int seconds)
{
    constexpr const char* kBackground = "allinternal/chat/home_big_speak_soundBubble.png";
    const std::string lengthText = tr("voiceTimeFormat", "chat", std::max(seconds, 1));
    // The bubble is reused for later voices, so each part is made only once, and whatever depends
    // on the message is set outside these branches. The picture's size must be known before
    // bubbleSize is called below.
    if (!m_button) {
        m_backgroundSize = Sprite::create(kBackground)->contentSize();
        m_button = Button::create(kBackground);
        m_button->setAnchor({0, 0});
        m_button->setClickSound({});
        m_button->clicked.connect(this, [this](Control*) { onButtonClick(); });
        m_content->addChild(m_button);
    } else {
        m_button->setBackground(kBackground);
    }
    m_button->setContentSize(bubbleSize(seconds));
    const Size button = m_button->contentSize();
    const Vec2 speakerAt{button.width - scaled(80), button.height / 2};
    if (!m_speaker) {
        m_speaker = Sprite::create("allinternal/chat/speakIcon_2.png");
        m_speaker->setFlipX(true);
        m_content->addChild(m_speaker, 1);
    }
    m_speaker->setPosition(speakerAt);
    if (!m_playing) {
        m_playing = SequenceSprite::create(3, 6, "allinternal/chat/speakIconAM_%d.png");
        m_playing->openBlend(true);
        m_playing->m_isLoop = true;
        m_playing->m_keepLastFrame = true;
        m_playing->setFlipX(true);
        m_content->addChild(m_playing, 2);
    }
    // A reused bubble may still be animating for the voice before.
    m_playing->stop();
    m_playing->setPosition(speakerAt);
    if (!m_length) {
        m_length = Label::create(lengthText, LabelChatNode::fontName, scaled(42));
        m_length->setAnchor({0, 0.5f});
        m_length->setColor({255, 209, 49});
        m_content->addChild(m_length);
    }
    m_length->setText(lengthText);
    // Placed leftwards from the speaker icon, using the label's own width, so the new text must be
    // set first.
    m_length->setPosition(speakerAt.x - m_length->contentSize().width - m_speaker->contentSize().width / 2 - scaled(18),
                          speakerAt.y);
    if (!m_name) {
        m_name = Label::create(m_message.senderName, LabelChatNode::fontName, scaled(42));
        m_name->setAnchor({0, 0.5f});
        m_content->addChild(m_name);
    }
    m_name->setText(m_message.senderName);
    m_name->setPosition(scaled(18), speakerAt.y);
    m_seconds = seconds;
    // For 10 seconds this is 11, and the voice counts as played to the end once m_played reaches
    // 10.
    m_limit = seconds + 1;
    m_played = 0;
    setContentSize(button);
}

void BigSpeakSoundBubble::onButtonClick()
{
    SoundBubble::onButtonClick();
    if (started)
        started();
}

void BigSpeakSoundBubble::_stopPlayingAm()
{
    if (!m_playing)
        return;
    // Decided before the calls below, so that nothing they do to the playing state can change the
    // answer.
    const bool toTheEnd = m_played >= static_cast<float>(m_limit) - 1;
    SoundBubbleManager::instance().playSoundCompletedRequest(m_message);
    m_playing->stop();
    m_playing->setVisible(false);
    m_speaker->setVisible(true);
    // With a length of 0 the limit test passes even for a voice that never played; the second test
    // keeps that from counting as completed.
    if (toTheEnd && m_played > 0) {
        setVisible(false);
        if (completed)
            completed();
    }
}

void BigSpeakLayer::bind(Binder& layout)
{
    layout.member("qvSprite", m_background);
    layout.member("textLabel", m_textLabel);
}

void BigSpeakLayer::onLoaded()
{
    // The layout's label serves only as a pattern: its box and font size go to the ticker, and
    // then it is removed.
    const Rect strip = m_textLabel->boundingBox();
    m_marquee = make<BigSpeakMarqueeLabel>();
    m_marquee->setFontSize(m_textLabel->fontSize());
    m_marquee->initLabel(strip.size);
    m_marquee->setPosition(strip.origin);
    m_marquee->completed.connect(this, &BigSpeakLayer::_marqueeCompleteHandler);
    addChild(m_marquee);
    m_textLabel->removeFromParent();
    m_background->setVisible(false);
}

void BigSpeakLayer::onExit()
{
    setPlaying(false);
    Layer::onExit();
}

void BigSpeakLayer::showSpeak(const ChatMessage& message)
{
    constexpr int kBackgroundOpacity = 200;
    // Cancels the delayed hiding that _marqueeCompleteHandler may have left running on this layer;
    // it would otherwise hide the new message and report it as complete.
    stopAllActions();
    if (message.messageType == qv_proto::CHAT_MESSAGE_VOICE) {
        if (!m_voice) {
            m_voice = make<BigSpeakSoundBubble>();
            // The bubble knows its strip, and does not hold it.
            m_voice->started = [self = Weak<BigSpeakLayer>(this)] {
                if (const auto strip = self.lock())
                    strip->_start();
            };
            m_voice->completed = [self = Weak<BigSpeakLayer>(this)] {
                if (const auto strip = self.lock())
                    strip->_complete();
            };
            // Anchored at its right edge, so a longer voice grows to the left from the end of the
            // strip.
            m_voice->setAnchor({1, 0.5f});
            addChild(m_voice);
        }
        m_background->setVisible(false);
        m_marquee->setVisible(false);
        m_voice->initBubble(message);
        m_voice->setPosition(contentSize().width, contentSize().height / 2);
        // A bubble hidden after the last voice must show this one.
        m_voice->setVisible(true);
        m_playing = true;
        return;
    }
    if (message.messageType != qv_proto::CHAT_MESSAGE_TEXT)
        return;
    // A fade still running from the last text would work against the new one, which starts from
    // fully transparent.
    m_background->stopAllActions();
    m_background->setVisible(true);
    m_background->setOpacity(0);
    m_background->runAction(act::fadeTo(0.3f, kBackgroundOpacity));
    m_marquee->setVisible(true);
    m_marquee->initLabelStr(fmt::format("/p{}: /p{}", message.senderName, message.text));
    if (m_voice)
        m_voice->setVisible(false);
    _start();
}

void BigSpeakLayer::_start()
{
    setPlaying(true);
}

void BigSpeakLayer::setPlaying(bool playing)
{
    // Compared before the member is overwritten. The chat proxy gets the state on every call,
    // listeners only a change, and by then the member already holds the new value.
    const bool changed = playing != m_playing;
    m_playing = playing;
    // The facades are gone when the last scene leaves.
    if (auto* chat = mvc::find<ChatProxy>())
        chat->setBigSpeakState(playing ? 1 : 0);
    if (changed)
        playingChanged.emit(playing);
}

void BigSpeakLayer::_marqueeCompleteHandler()
{
    // Leaves the strip up for half a second after the text has ended. The action runs on this
    // layer, where showSpeak can stop it.
    runAction(act::sequence({act::delay(0.5f), act::call(this, &BigSpeakLayer::_hideMarqueeSpeak)}));
}

void BigSpeakLayer::_hideMarqueeSpeak()
{
    m_background->setVisible(false);
    m_marquee->setVisible(false);
    _complete();
}

void BigSpeakLayer::_complete()
{
    // Goes first, so that whoever handles the two notifications finds the strip idle.
    setPlaying(false);
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::REFRESH_REWARD);
}

void HomeMessageLayer::bind(Binder& layout)
{
    layout.member("mailButtonLayer", m_chatButton);
    layout.member("nrButtonLayer", m_rewardButton);
    layout.member("countNode", m_countNode);
    layout.member("countLabel", m_countLabel);
    layout.member("bigSpeakLayer", m_bigSpeakLayer);
}

void HomeMessageLayer::onLoaded()
{
    enableTouches(kStripTouchPriority, false);
}

void HomeMessageLayer::onEnter()
{
    Layer::onEnter();
    refreshLoginRewardButton();
}

void HomeMessageLayer::refreshLoginRewardButton()
{
    const auto& reward = proxy<LoginRewardProxy>();
    // A playing loudspeaker hides the reward button. Otherwise a nonzero type shows it, and the
    // count and the "newReward" timeline are added only while today's reward has not been taken.
    const bool offered = !m_bigSpeakLayer->isPlaying() && reward.getType() != 0;
    const bool waiting = offered && !reward.isDoneToday();
    m_rewardButton->setVisible(offered);
    m_countNode->setVisible(waiting);
    m_countLabel->setText(std::to_string(reward.getCanGetCount()));
    playTimeline(m_rewardButton, waiting ? "newReward" : "default");
}

void HomeMessageLayer::showSpeakMsg(const ChatMessage& message)
{
    // Must come before the refresh, which reads whether the strip is playing.
    m_bigSpeakLayer->showSpeak(message);
    refreshLoginRewardButton();
}

bool HomeMessageLayer::onTouchBegan(Touch& touch)
{
    return isTouchOn(m_rewardButton, touch) || isTouchOn(m_chatButton, touch);
}

void HomeMessageLayer::onTouchEnded(Touch& touch)
{
    // Tested again because the finger may have moved since onTouchBegan: where it lifts decides,
    // and off both buttons nothing happens.
    if (isTouchOn(m_rewardButton, touch))
        mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD);
    else if (isTouchOn(m_chatButton, touch))
        ScreenLink::open(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT);
}
