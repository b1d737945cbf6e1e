/*
 * Declares the chat screen and the loading row that its table shows above the messages. The screen
 * owns its controls through Ref: those bound from the layout come first, followed by the ones that
 * onLoaded creates. Three flags carry the state of the input: whether it is enabled, whether it is
 * in voice mode, and whether the current recording is to be dropped.
 */
#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/SpendGuard.h"
#include "engine/base/Signal.h"
#include "engine/input/Touch.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
} // namespace engine
namespace qv_proto {
struct QueryPlayerExtraInfoAck;
}
class ChatEditBoxInputBar;
class ChatEmojiLayer;
class ChatPlayerInfoLayer;
class ChatTableViewMgr;
class CheckBox;
class HintBubble;
class ScrollBarLayer;
class TabControl;

/// The row above the oldest message, which says whether older ones are coming.
class ChatLoadingItemLayer : public QCCTableViewLoadingItem {
public:
    // True shows the loading node, false the hint about dragging.
    void setState(bool loading) override;
    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_loadingNode;
    engine::Ref<engine::Label> m_dragTips;
};

/// The chat of the world, the nation, the guild and the system: four tabs over one table, a rich input with emoji,
/// a loudspeaker option, and press-to-talk voice messages.
class ChatLayer : public GameScreen {
public:
    static constexpr const char* kLayoutFile = "social_chat_mainPage.ccbi";
    // The values are the numbers that TabControl reports and CHANGE_CHAT_CHANNEL carries, so a
    // change of order affects the receivers too.
    enum Tab { kWorldTab, kNationTab, kGuildTab, kSystemTab, kFlowerTab };

    ChatLayer();
    ~ChatLayer() override;

    // Applies to typing and voice alike; the big speaker option is shown or hidden along with it.
    void setInputEnable(bool enable);
    void checkHasNation();
    void checkHasGuild();
    // Fewer than one big speaker also clears the tick of the loudspeaker option.
    void setSpeakerCount(int free, int speak, int big);
    bool isBigSpeakSelected() const;
    void setChatSenderPlayerInfo(const qv_proto::QueryPlayerExtraInfoAck& details);
    // Null until onLoaded has run, as is the input bar.
    ChatTableViewMgr* tableManager() const { return m_table.get(); }
    ChatEditBoxInputBar* inputBar() const { return m_inputBar.get(); }

    /// Emitted as the screen leaves the stage.
    engine::Signal<> exited;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    void goBack() override;
    void onChangeClick();
    void onFaceClick();
    void onSendClick();
    void onKeyButtonClick();
    void onVoiceClick();
    void onRecorderClick();

    void onTabChanged(int tab);
    void _setKeyVoiceState(bool keyboard);
    void _onEmojiAttach(int number);
    void _senderNameClickHandler(engine::Vec2 point, std::uint64_t senderId);
    void sendVoice();
    // Drops the recording; sendVoice has to come first if it is to be sent.
    void stopRecording();
    int channelToSendOn() const;

    engine::Ref<engine::Node> m_tabNode;
    engine::Ref<engine::Button> m_faceButton;
    engine::Ref<engine::Node> m_inputAreaNode;
    // Supplies font and line height, then stays hidden; typing happens in m_inputBar.
    engine::Ref<engine::Label> m_inputBox;
    engine::Ref<engine::Node> m_shadowNode;
    // The placeholder of the input bar, hidden as soon as an emoji is attached.
    engine::Ref<engine::Label> m_senderNameTips;
    engine::Ref<engine::Button> m_sendButton;
    engine::Ref<engine::Node> m_chatWindow;
    engine::Ref<engine::Button> m_buttonKey;
    engine::Ref<engine::Button> m_voiceButton;
    engine::Ref<engine::Node> m_micNode;
    engine::Ref<engine::Node> m_talkNode;
    engine::Ref<engine::Node> m_cancelSendNode;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    // Both rectangles leave the scene in onLoaded, once their sizes have been handed to the table.
    engine::Ref<engine::Node> m_minRect;
    engine::Ref<engine::Node> m_maxRect;
    engine::Ref<engine::Button> m_pressButton;
    engine::Ref<engine::Label> m_noNationTips;
    engine::Ref<engine::Label> m_noGuildTips;
    engine::Ref<engine::Label> m_freeSpeakerCountLabel;
    engine::Ref<engine::Label> m_speakCountLabel;
    engine::Ref<engine::Label> m_bigSpeakerCountLabel;
    engine::Ref<engine::Node> m_bigSpeakNode;
    engine::Ref<engine::Node> m_checkBackSprite;
    engine::Ref<ChatEmojiLayer> m_emojiView;
    engine::Ref<HintBubble> m_nationChannelBubble;

    engine::Ref<ChatEditBoxInputBar> m_inputBar;
    engine::Ref<ChatTableViewMgr> m_table;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<CheckBox> m_bigSpeakCheck;
    // Weak, because the popup can close by itself while an answer for it is still under way.
    engine::Weak<ChatPlayerInfoLayer> m_senderPopup;
    // Used for voices on the two speaker channels only; other voices bypass it.
    SpendGuard m_voiceLoudspeaking;
    bool m_voiceMode = false;
    // Follows the finger during a recording: true while it is off the talk button.
    bool m_cancelRecording = false;
    // Kept apart from m_voiceMode, since the input bar is on only when this is true and the mode
    // is the keyboard.
    bool m_inputEnabled = true;
};
