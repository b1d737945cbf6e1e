#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/SpendGuard.h"
#include "Equipment/Model/EquipVO.h"
#include "engine/scene/Sprite.h"

class Bar;
namespace engine {
class Button;
class ParticleSystem;
class Slider;
class Texture;
} // namespace engine

/// The large picture of an item, with a glow that plays when it has grown. Its layout has the timeline "start".
class EquipComposeItemLayer : public engine::Layer {
public:
    void setItemTexture(engine::Texture* texture);
    void playComposeGlowAm();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    engine::Ref<engine::Sprite> m_equipIcon;
    engine::Ref<engine::ParticleSystem> m_particle;
};

enum class EquipComposeState { Ready, MaxLevel, PlayerLevelLimit, NoStone, Playing };

/// Enhancement: the player picks a level between the item's and its cap, and spends the stone that reaching it costs.
/// The server decides where the stone leads; its reply plays the levels gained, and then the screen shows the item
/// anew. It keeps a copy of the item, looked up again by id once the reply has come.
class EquipComposeLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "equip_compose.ccbi";

    void setEquipData(const EquipVO* equip);
    void refreshGoodsCount();
    void doComposeAnimation();
    EquipComposeState state() const { return m_state; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void goBack() override;
    void _initUI();
    void _setBeforeData();
    void _checkState();
    void _setState(EquipComposeState state);
    void showWhyOff(EquipComposeState state);
    void _calcSliderValue();
    void _valueChanged();
    void _setAfterData(int reached);
    void _onStartComposeClick();
    void _onNumAddClick();
    void _onNumSubClick();
    void _onPlayLevelUp();
    void _completedHandler();
    void _hideComposeAm();

    int cap() const;
    int star() const;
    int target() const;
    std::int64_t cost(int from, int to) const;

    EquipVO m_equip;
    EquipComposeState m_state = EquipComposeState::Ready;
    int m_levelCounter = 0;
    SpendGuard m_enhancing;

    engine::Ref<engine::Slider> m_slider;
    engine::Ref<Bar> m_levelBar;
    engine::Ref<engine::Label> m_stoneLabel, m_silverLabel, m_goldLabel, m_lvLabel, m_nameLabel, m_growLabel,
        m_beforePropLabel, m_afterPropLabel, m_lvCurLabel, m_lvMaxLabel, m_stoneConsumeLabel;
    /// Why the controls are off, while they are.
    engine::Ref<engine::Label> m_stateTipsLabel;
    engine::Ref<engine::Sprite> m_composeBG, m_beforePropSprite, m_xpBarTop, m_maxSprite, m_maxFlag, m_sliderBack,
        m_sliderValue, m_sliderBtn;
    engine::Ref<engine::Button> m_startButton;
    engine::Ref<EquipComposeItemLayer> m_composeItemLayer;
    engine::Ref<engine::Node> m_composeAm;
};
