#include "Home/View/HomeMessageLayer.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/MarqueeLabel.h"
#include "Common/UI/ScreenLink.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Signal.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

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

namespace {

constexpr int kStripTouchPriority = -1;

} // namespace

void BigSpeakLayer::bind(Binder& layout)
{
    layout.member("qvSprite", m_background);
    layout.member("textLabel", m_textLabel);
}

void BigSpeakLayer::onLoaded()
{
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
    if (message.messageType != qv_proto::CHAT_MESSAGE_TEXT)
        return;
    stopAllActions();
    m_background->stopAllActions();
    m_background->setVisible(true);
    m_background->setOpacity(0);
    m_background->runAction(act::fadeTo(0.3f, kBackgroundOpacity));
    m_marquee->setVisible(true);
    m_marquee->initLabelStr(fmt::format("/p{}: /p{}", message.senderName, message.text));
    setPlaying(true);
}

void BigSpeakLayer::setPlaying(bool playing)
{
    m_playing = playing;
    // The facades are gone when the last scene leaves.
    if (auto* chat = mvc::find<ChatProxy>())
        chat->bigSpeakState = playing;
}

void BigSpeakLayer::_marqueeCompleteHandler()
{
    runAction(act::sequence({act::delay(0.5f), act::call(this, &BigSpeakLayer::_complete)}));
}

void BigSpeakLayer::_complete()
{
    m_background->setVisible(false);
    m_marquee->setVisible(false);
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
    const bool offered = !m_bigSpeakLayer->isPlaying() && reward.getType() != 0;
    const bool waiting = offered && !reward.isDoneToday();
    m_rewardButton->setVisible(offered);
    m_countNode->setVisible(waiting);
    m_countLabel->setText(std::to_string(reward.getCanGetCount()));
    playTimeline(m_rewardButton, waiting ? "newReward" : "default");
}

void HomeMessageLayer::showSpeakMsg(const ChatMessage& message)
{
    m_bigSpeakLayer->showSpeak(message);
    refreshLoginRewardButton();
}

bool HomeMessageLayer::onTouchBegan(Touch& touch)
{
    return isTouchOn(m_rewardButton, touch) || isTouchOn(m_chatButton, touch);
}

void HomeMessageLayer::onTouchEnded(Touch& touch)
{
    if (isTouchOn(m_rewardButton, touch))
        mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD);
    else if (isTouchOn(m_chatButton, touch))
        ScreenLink::open(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT);
}
