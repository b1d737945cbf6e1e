#pragma once

#include "Home/View/HomeButtonLayer.h"

#include <array>

class HomeMessageLayer;
class HomePageStrip;
class HomePlayerPanel;
class SequenceSprite;

/// The hub of the game: the player panel above, the bottom bar below, and between them either the strip with the team
/// and the reminders or the panel of features that the bar has chosen.
class HomeLayer : public engine::Layer {
public:
    /// What was shown last. It outlives the layer, so that the player returns to it.
    static inline antherNode CURRENT_NODE = antherNode::Main;

    void displayAnotherLayer(antherNode panel);

    HomePlayerPanel* playerPanel() const { return m_playerPanel; }
    HomePageStrip* strip() const { return m_strip; }
    HomeMessageLayer* messageLayer() const { return m_messageLayer; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void _updateTitle();
    void playTitleEffect();
    void _onClickHelperButton();
    void _checkGuideHelper();
    void _scheculeShowFightHelper();
    void _onLoudspeaker(bool playing);

    /// A picture without transparency behind all the rest.
    engine::Ref<HomePlayerPanel> m_playerPanel;
    engine::Ref<HomePageStrip> m_strip;
    engine::Ref<engine::Node> m_anotherContainer;
    engine::Ref<HomeMessageLayer> m_messageLayer;
    engine::Ref<HomeButtonLayer> m_buttonLayer;
    engine::Ref<engine::Node> m_helperButton;
    /// The team's, the four panels' in their order, and the reminders'.
    std::array<engine::Ref<engine::Node>, 6> m_titles;
    engine::Ref<engine::Node> m_titleEffectHost;
    engine::Ref<SequenceSprite> m_titleEffect;
};
