#pragma once

#include "engine/scene/Layer.h"

class HintBubble;

/// What the middle of the home screen shows, in the order of the buttons that choose it.
enum class antherNode { Main, Quest, Card, Friend, More };

/// The bottom bar of the home screen. A click only announces itself; the home layer calls `switchButton` back.
class HomeButtonLayer : public engine::Layer {
public:
    /// Lights the button of that panel.
    void switchButton(antherNode panel);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void showHighlights(std::optional<antherNode> chosen);
    void questBtnClick();

    engine::Ref<engine::Node> m_selectFlag;
    engine::Ref<HintBubble> m_questBubble;
    engine::Ref<HintBubble> m_cardBubble;
    engine::Ref<HintBubble> m_friendBubble;
    engine::Ref<HintBubble> m_moreBubble;
};
