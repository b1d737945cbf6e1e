/*
 * Runs the chat screen: it builds the input bar, the message table and the tabs on the nodes of
 * the layout, and turns clicks and touches into notifications or voice requests. Tab changes and
 * typed text go out through mvc::send, while a voice recording is sent to the network from here.
 * ChatProxy::curChannel decides which hints and which loudspeaker option are shown, so these are
 * worked out again after a tab change. onLoaded has to come before the other methods, because it
 * makes the objects they use.
 */
#include "Chat/View/Component/ChatLayer.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Chat/ChatEditBoxInputBar.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SpendGuard.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/SoundRecorder.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kScreenTouchPriority = -1;
constexpr int kHintZ = 1000;
// Limit for a voice file, in bytes: 20480 still goes out, 20481 is refused.
constexpr std::size_t kMostVoiceBytes = 20480;
constexpr int kEmptyMessageRow = 18001;
constexpr int kVoiceTooLongRow = 18002;
constexpr int kVoiceTooShortRow = 18004;

} // namespace

void ChatLoadingItemLayer::bind(Binder& layout)
{
    layout.member("loadingNode", m_loadingNode);
    layout.member("dragTips", m_dragTips);
}

// Exactly one of the two nodes is visible after a call.
void ChatLoadingItemLayer::setState(bool loading)
{
    m_loadingNode->setVisible(loading);
    m_dragTips->setVisible(!loading);
}

ChatLayer::ChatLayer() = default;

// Defaulted here because the header only forward-declares the types that the Ref members hold.
ChatLayer::~ChatLayer() = default;

void ChatLayer::bind(Binder& layout)
{
    layout.member("tabNode", m_tabNode);
    layout.member("faceButton", m_faceButton);
    layout.member("inputAreaNode", m_inputAreaNode);
    layout.member("inputBox", m_inputBox);
    layout.member("shadowNode", m_shadowNode);
    layout.member("senderNameTips", m_senderNameTips);
    layout.member("sendButton", m_sendButton);
    layout.member("chatWindow", m_chatWindow);
    layout.member("buttonKey", m_buttonKey);
    layout.member("voiceButton", m_voiceButton);
    layout.member("micNode", m_micNode);
    layout.member("talkNode", m_talkNode);
    layout.member("cancelSendNode", m_cancelSendNode);
    layout.member("scrollBar", m_scrollBar);
    layout.member("minRect", m_minRect);
    layout.member("maxRect", m_maxRect);
    layout.member("pressButton", m_pressButton);
    layout.member("noNationTips", m_noNationTips);
    // The name in the layout differs from that of the field; the string has to follow the layout.
    layout.member("lbNoGuildTips", m_noGuildTips);
    layout.member("freeSpeakerCountLabel", m_freeSpeakerCountLabel);
    layout.member("speakCountLabel", m_speakCountLabel);
    layout.member("bigSpeakerCountLabel", m_bigSpeakerCountLabel);
    layout.member("bigSpeakNode", m_bigSpeakNode);
    layout.member("checkBackSprite", m_checkBackSprite);
    layout.member("emojiView", m_emojiView);
    layout.member("nationChannelBubble", m_nationChannelBubble);
    layout.selector("onHomeClick", &ChatLayer::goBack);
    layout.selector("onChangeClick", &ChatLayer::onChangeClick);
    layout.selector("onFaceClick", &ChatLayer::onFaceClick);
    layout.selector("onSendClick", &ChatLayer::onSendClick);
    layout.selector("onKeyButtonClick", &ChatLayer::onKeyButtonClick);
    layout.selector("onVoiceClick", &ChatLayer::onVoiceClick);
    layout.selector("onRecorderClick", &ChatLayer::onRecorderClick);
}

void ChatLayer::onLoaded()
{
    m_inputAreaNode->setVisible(true);
    // These shared values come from the layout's input label and must be set before the table is
    // made: the constructor of ChatTableViewMgr looks up its fonts by them.
    LabelChatNode::fontName = m_inputBox->fontName();
    LabelChatNode::fontSize = static_cast<int>(m_inputBox->fontSize());
    LineControl::DEFAULT_LINE_HEIGHT = static_cast<int>(m_inputBox->contentSize().height);

    m_inputBar = make<ChatEditBoxInputBar>(m_inputAreaNode, m_shadowNode);
    m_inputBar->setPlaceholder(m_senderNameTips);

    m_table = make<ChatTableViewMgr>(m_chatWindow);
    // The rectangles go in before the view size, because setViewSize derives the greatest line
    // width from the larger one.
    m_table->setTemplateRects({{}, m_minRect->contentSize()}, {{}, m_maxRect->contentSize()});
    m_table->setViewSize(m_chatWindow->contentSize());
    m_table->setPosition({0, 0});
    m_table->setScrollBar(m_scrollBar);
    m_table->setTouchNameHander([this](Vec2 point, std::uint64_t sender) { _senderNameClickHandler(point, sender); });

    m_emojiView->hideEmojiView();
    m_emojiView->attached.connect(this, &ChatLayer::_onEmojiAttach);

    // The two rectangles and the input label served as measures only; their sizes and font have
    // been read by now.
    m_minRect->removeFromParent();
    m_maxRect->removeFromParent();
    m_inputBox->setVisible(false);

    Node* tabParent = m_tabNode->parent();
    const int tabZ = m_tabNode->zOrder();
    // The tabs come after the input bar, since onTabChanged can lead to setInputEnable, which uses
    // that bar.
    m_tabs = TabControl::create(m_tabNode, this, &ChatLayer::onTabChanged);
    tabParent->addChild(m_tabs, tabZ);
    m_tabs->select(kWorldTab);

    m_bigSpeakCheck = CheckBox::create("allinternal/common/DGG_UnChecked.png", "allinternal/common/DGG_Checked.png");
    // The check box takes over the sprite's place, so the position is read before the sprite is
    // removed.
    m_bigSpeakCheck->setPosition(m_checkBackSprite->position());
    m_bigSpeakNode->addChild(m_bigSpeakCheck);
    m_checkBackSprite->removeFromParent();
    m_bigSpeakCheck->setSelected(false);

    m_noNationTips->setVisible(false);
    m_micNode->setVisible(false);
    _setKeyVoiceState(true);

    m_nationChannelBubble->m_displayMode = HintBubble::DisplayMode::Dot;
    m_nationChannelBubble->addHintKeys({"chatNationChannelNewMsg"});
    m_nationChannelBubble->setZOrder(kHintZ);

    enableTouches(kScreenTouchPriority, false);
}

void ChatLayer::onEnter()
{
    GameScreen::onEnter();
    stopMusic();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Chat);
    m_inputBar->setRootView(this);
    proxy<PlayerProxy>().m_chatOpen = true;
    // Reopens the tab of the channel last in use. A value without a case of its own, such as a
    // loudspeaker channel, opens the world tab.
    switch (proxy<ChatProxy>().curChannel) {
    case CHANNEL_NATION: m_tabs->select(kNationTab); break;
    case CHANNEL_GUILD: m_tabs->select(kGuildTab); break;
    case CHANNEL_SYSTEM: m_tabs->select(kSystemTab); break;
    default: m_tabs->select(kWorldTab);
    }
}

void ChatLayer::onExit()
{
    // The microphone must not stay on once the screen is gone.
    stopRecording();
    // Listeners are told after the recorder has stopped and before the base class leaves the
    // stage.
    exited.emit();
    proxy<PlayerProxy>().m_chatOpen = false;
    GameScreen::onExit();
}

void ChatLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void ChatLayer::onChangeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void ChatLayer::onTabChanged(int tab)
{
    // The notification goes first: both checks below read curChannel rather than the tab number,
    // so the new channel has to be in place when they run.
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHANGE_CHAT_CHANNEL, tab);
    checkHasNation();
    checkHasGuild();
}

// Can switch the input off but never on again. Whoever moves to a channel where the player may
// speak has to call setInputEnable(true).
void ChatLayer::checkHasNation()
{
    const bool lacking =
        !NationProxy::isNation(proxy<NationProxy>().m_nationType) && proxy<ChatProxy>().curChannel == CHANNEL_NATION;
    if (lacking)
        setInputEnable(false);
    m_noNationTips->setVisible(lacking);
}

void ChatLayer::checkHasGuild()
{
    // A guild id of 0 stands for a player without a guild.
    const bool lacking = proxy<GuildProxy>().guildInfo.guild_id == 0 && proxy<ChatProxy>().curChannel == CHANNEL_GUILD;
    if (lacking)
        setInputEnable(false);
    m_noGuildTips->setVisible(lacking);
}

void ChatLayer::setInputEnable(bool enable)
{
    // Remembered because _setKeyVoiceState and setSpeakerCount run later on their own and must not
    // bring back an input that is off.
    m_inputEnabled = enable;
    for (Button* button :
         {m_buttonKey.get(), m_pressButton.get(), m_sendButton.get(), m_voiceButton.get(), m_faceButton.get()})
        button->setEnabled(enable);
    // The bar needs both conditions: enabling the input while the player is in voice mode leaves
    // it off until he returns to the keyboard.
    m_inputBar->setEnabled(enable && !m_voiceMode);
    const int channel = proxy<ChatProxy>().curChannel;
    // The option is offered only where channelToSendOn can act on it, and only with at least one
    // big speaker in hand.
    m_bigSpeakNode->setVisible(enable && (channel == CHANNEL_WORLD || channel == CHANNEL_NATION) &&
                               proxy<ChatProxy>().bigSpeakerCount >= 1);
}

// Swaps the typing controls for the press-to-talk button, or back. Whether the input is enabled
// stays untouched, so on the nation tab a player without a nation can return to the keyboard and
// still finds the bar disabled.
void ChatLayer::_setKeyVoiceState(bool keyboard)
{
    m_voiceMode = !keyboard;
    for (Node* node : {m_inputAreaNode.get(), static_cast<Node*>(m_voiceButton.get()),
                       static_cast<Node*>(m_sendButton.get()), static_cast<Node*>(m_faceButton.get())})
        node->setVisible(keyboard);
    m_buttonKey->setVisible(!keyboard);
    m_pressButton->setVisible(!keyboard);
    m_inputBar->setEnabled(keyboard && m_inputEnabled);
}

void ChatLayer::onKeyButtonClick()
{
    _setKeyVoiceState(true);
}

void ChatLayer::onVoiceClick()
{
    // An emoji is attached to the input bar, which voice mode hides, so the picker closes with it.
    if (m_emojiView->isShow())
        m_emojiView->hideEmojiView();
    _setKeyVoiceState(false);
}

void ChatLayer::setSpeakerCount(int free, int speak, int big)
{
    m_freeSpeakerCountLabel->setText(std::to_string(free));
    m_speakCountLabel->setText(std::to_string(speak));
    m_bigSpeakerCountLabel->setText(std::to_string(big));
    if (big < 1) {
        m_bigSpeakNode->setVisible(false);
        // The tick is taken away too. Hiding the box alone would leave isBigSpeakSelected true,
        // and the next message would still go to a speaker channel.
        m_bigSpeakCheck->setSelected(false);
    } else {
        const int channel = proxy<ChatProxy>().curChannel;
        m_bigSpeakNode->setVisible(m_inputEnabled && (channel == CHANNEL_WORLD || channel == CHANNEL_NATION));
    }
}

bool ChatLayer::isBigSpeakSelected() const
{
    // The check box does not exist before onLoaded; until then the answer is false.
    return m_bigSpeakCheck && m_bigSpeakCheck->isSelected();
}

void ChatLayer::setChatSenderPlayerInfo(const QueryPlayerExtraInfoAck& details)
{
    // The details arrive some time after the tap. If the popup has gone meanwhile, the weak
    // reference is empty and they are dropped.
    if (const auto popup = m_senderPopup.lock())
        popup->setPlayerInfo(details);
}

void ChatLayer::onFaceClick()
{
    if (m_emojiView->isShow())
        m_emojiView->hideEmojiView();
    else
        m_emojiView->showEmojiView();
}

void ChatLayer::_onEmojiAttach(int number)
{
    logDebug("attach emoji {}", number);
    m_emojiView->hideEmojiView();
    m_inputBar->attachEmoji(number);
    m_senderNameTips->setVisible(false);
}

void ChatLayer::onSendClick()
{
    // Read before sendMessage is called on the bar, which happens for an empty input as well.
    const std::string text = m_inputBar->text();
    if (text.empty())
        floatErrorText(kEmptyMessageRow);
    else
        mvc::send(ModuleNames::CHAT, ChatNotifications::CHAT_SUBMIT, text);
    m_inputBar->sendMessage();
}

// The tick can outlast a tab change, so it counts only together with the channel. With the box
// ticked, world becomes CHANNEL_WORLD_SPEAKER and nation CHANNEL_NATION_SPEAKER, but guild stays
// guild.
int ChatLayer::channelToSendOn() const
{
    const int channel = proxy<ChatProxy>().curChannel;
    if (isBigSpeakSelected() && channel == CHANNEL_WORLD)
        return CHANNEL_WORLD_SPEAKER;
    if (isBigSpeakSelected() && channel == CHANNEL_NATION)
        return CHANNEL_NATION_SPEAKER;
    return channel;
}

void ChatLayer::onRecorderClick()
{
    auto& recorder = SoundRecorder::instance();
    if (recorder.isRecording())
        return;
    logDebug("sound recorder");
    recorder.startRecoder();
    m_cancelRecording = false;
    m_micNode->setVisible(true);
    m_talkNode->setVisible(true);
    m_cancelSendNode->setVisible(false);
    // The tabs are locked while recording, because sendVoice reads the channel at the end and the
    // voice must go where it was begun.
    m_tabs->setEnabled(false);
}

// Ends a recording without sending it and restores the screen. It may be called when nothing is
// being recorded, and before onLoaded, hence the checks for null.
void ChatLayer::stopRecording()
{
    if (SoundRecorder::instance().isRecording())
        SoundRecorder::instance().stopRecoder();
    if (m_micNode)
        m_micNode->setVisible(false);
    if (m_tabs)
        m_tabs->setEnabled(true);
}

// Sends the finished recording. The microphone picture and the locked tabs are left to
// stopRecording, which onTouchEnded calls afterwards, so the early returns here need no tidying of
// their own.
void ChatLayer::sendVoice()
{
    auto& recorder = SoundRecorder::instance();
    if (!recorder.isRecording())
        return;
    // Stopped before the length and the file are read, so that both belong to a finished
    // recording.
    recorder.stopRecoder();
    const int seconds = recorder.getRecorderTime();
    if (seconds <= 0) {
        floatErrorText(kVoiceTooShortRow);
        return;
    }
    const auto bytes = readFile(SoundRecorder::getFilePath());
    if (!bytes || bytes->empty())
        return;
    if (bytes->size() > kMostVoiceBytes) {
        showErrorText(kVoiceTooLongRow);
        return;
    }
    // The span borrows from bytes and the lambda captures by reference, so sending has to run
    // before this method returns.
    const std::span recording(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    const int channel = channelToSendOn();
    const auto sending = [&] {
        // The length travels in one byte. Without the limit 300 seconds would wrap round to 44;
        // with it they are sent as 255.
        return NetRequest::sendVoiceMessageReq(static_cast<std::uint8_t>(channel),
                                               static_cast<std::uint8_t>(std::min(seconds, 255)), recording);
    };
    // A voice by loudspeaker costs a horn.
    if (channel == CHANNEL_WORLD_SPEAKER || channel == CHANNEL_NATION_SPEAKER)
        m_voiceLoudspeaking.send<SendVoiceMessageReq, SendVoiceMessageAck>(sending);
    else
        sending();
}

bool ChatLayer::onTouchBegan(Touch& touch)
{
    if (m_table) {
        // The table learns the touch before it reports a tapped row, since tableCellTouched judges
        // by this touch whether a name or a link was hit.
        m_table->setLastTouch(touch);
        m_table->clearTitleLine();
    }
    return true;
}

void ChatLayer::onTouchMoved(Touch& touch)
{
    if (!SoundRecorder::instance().isRecording())
        return;
    // Judged afresh with each move, so sliding off the button marks the recording for cancelling
    // and sliding back withdraws that.
    const bool outside = !isTouchOn(m_pressButton, touch);
    m_cancelRecording = outside;
    m_talkNode->setVisible(!outside);
    m_cancelSendNode->setVisible(outside);
}

void ChatLayer::onTouchEnded(Touch& touch)
{
    if (SoundRecorder::instance().isRecording()) {
        if (m_cancelRecording)
            stopRecording();
        else {
            sendVoice();
            // Needed even though sendVoice has stopped the recorder: this call hides the
            // microphone and unlocks the tabs, also after a voice that was too short or too long.
            stopRecording();
        }
    }
    // A bounding box is given in the space of the parent, so the touch is converted by the parent
    // and not by the emoji view itself.
    if (m_emojiView->isShow() && !m_emojiView->boundingBox().contains(m_emojiView->parent()->toLocal(touch.location())))
        m_emojiView->hideEmojiView();
}

void ChatLayer::onTouchCancelled(Touch&)
{
    // A touch taken away by the system counts as a cancel: the recording is dropped, not sent.
    m_cancelRecording = true;
    stopRecording();
}

void ChatLayer::_senderNameClickHandler(Vec2 point, std::uint64_t senderId)
{
    const Vec2 at = toLocal(point);
    // The window's corner goes from its parent's space to the world and from there into this
    // layer, the space in which the popup is placed.
    const Rect window{m_chatWindow->parent()->toWorld(m_chatWindow->boundingBox().origin), m_chatWindow->contentSize()};
    const Rect area{toLocal(window.origin), window.size};
    if (const auto popup = ChatPlayerInfoLayer::popUp(at, this, area, senderId)) {
        m_senderPopup = popup;
        popup->closed.connect(this, [this] { m_senderPopup = nullptr; });
    }
}
