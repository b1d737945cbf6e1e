#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}
class BigSpeakMarqueeLabel;
class BigSpeakSoundBubble;
struct ChatMessage;

/// Where the home screen shows loudspeaker messages, one at a time. When one has passed it asks the chat for the next.
class BigSpeakLayer : public engine::Layer {
public:
    /// A text scrolls through once; a voice shows as a bubble, which counts as shown once it has played.
    void showSpeak(const ChatMessage& message);
    bool isPlaying() const { return m_playing; }
    /// True as a loudspeaker takes the strip, false as it leaves it.
    engine::Signal<bool> playingChanged;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onExit() override;

private:
    void setPlaying(bool playing);
    void _marqueeCompleteHandler();
    void _hideMarqueeSpeak();
    void _start();
    void _complete();

    engine::Ref<engine::Node> m_background;
    engine::Ref<engine::Label> m_textLabel; ///< Gives the marquee its place and font size.
    engine::Ref<BigSpeakMarqueeLabel> m_marquee;
    engine::Ref<BigSpeakSoundBubble> m_voice;
    bool m_playing = false;
};

/// The strip of the home screen that holds the way to the chat, the login reward's button and the loudspeaker.
class HomeMessageLayer : public engine::Layer {
public:
    /// The button stays hidden while the loudspeaker uses the strip.
    void refreshLoginRewardButton();
    void showSpeakMsg(const ChatMessage& message);
    BigSpeakLayer& bigSpeakLayer() const { return *m_bigSpeakLayer; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    engine::Ref<engine::Node> m_chatButton;
    engine::Ref<engine::Node> m_rewardButton;
    engine::Ref<engine::Node> m_countNode;
    engine::Ref<engine::Label> m_countLabel;
    engine::Ref<BigSpeakLayer> m_bigSpeakLayer;
};
