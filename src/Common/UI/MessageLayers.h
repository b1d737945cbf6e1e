#pragma once

// What MessageBoxMediator shows. No screen makes these itself: it sends a notification.

#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/PopupLayer.h"

namespace engine {
class Button;
class Label;
class NineSlice;
} // namespace engine
class SimpleRichLabelTTF;

/// A text with one or two buttons. Only they and the back key close it.
class MessageBoxLayer : public PopupLayer {
public:
    /// Shows the text and the buttons of its type. The box grows with a long text.
    void setConf(MessageBoxConf conf);

    void bind(engine::Binder& layout) override;
    void onBackKey() override;

private:
    void growToFitText();
    void answer(MessageBoxButton button);

    MessageBoxConf m_conf;
    engine::Ref<engine::ColorLayer> m_back;
    engine::Ref<engine::NineSlice> m_backSprite;
    engine::Ref<engine::Label> m_messageTxt;
    engine::Ref<engine::Button> m_okButton;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::Button> m_yesButton;
    engine::Ref<engine::Button> m_noButton;
};

enum FloatMessageType { FLOAT_NORMAL, FLOAT_RED, FLOAT_ORANGE, FLOAT_STOP };

/// One line, centred on the layer's position, that removes itself at the end of its animation.
class MessageFloatLayer : public engine::Layer {
public:
    /// The text may hold colour tags. A size of 0 or less is the layout's.
    void setMesasge(std::string_view text, float fontSize);
    /// Red and orange messages also move up, to two thirds of the screen.
    void setType(FloatMessageType type);

    void fadeInCenter();
    void stopInCenter();
    /// Slides down into sight from where it is, and back.
    void fadeInTop();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void widenBackground(float textWidth);
    void showAsWarning(engine::Color tint, engine::Color textColor);
    void runAndFinish(std::vector<engine::Ref<engine::Action>> steps);

    FloatMessageType m_type = FLOAT_NORMAL;
    std::string m_message;
    bool m_entered = false;
    engine::Ref<engine::NineSlice> m_backSprite;
    engine::Ref<engine::NineSlice> m_backSpriteOrange;
    engine::Ref<engine::Label> m_messageLabel; ///< Never seen: it gives font and place.
    engine::Ref<SimpleRichLabelTTF> m_richLabel;
};

/// The running figure that blocks the screen while the connection is repaired.
class MainLoadingLayer : public engine::Layer {
public:
    MainLoadingLayer();

    void showAnimation() { m_runIcon->setVisible(true); }
    void hideAnimation() { m_runIcon->setVisible(false); }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch&) override { return isVisible(); }

private:
    engine::Ref<engine::Node> m_runIcon;
};
