#pragma once

#include "engine/scene/Layer.h"
#include "mvc/Roles.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine
class Bar;

/// The world boss's name, element and hit points, above the battle, and a button to skip it.
class BossFightInfoLayer : public engine::Layer {
public:
    void setBossBaseHp(int hp) { showHp(hp, false); }
    void updateBossHp(int hp) { showHp(hp, true); }

private:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void showHp(int hp, bool animate);
    void onSkipClick();

    engine::Ref<engine::Node> m_barPlace;
    engine::Ref<Bar> m_bossHpBar;
    engine::Ref<engine::Sprite> m_element;
    engine::Ref<engine::Label> m_name, m_hpText;
    engine::Ref<engine::Button> m_skipButton;
};

class BossFightMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "BossFightMediator";

    BossFightMediator();

private:
    void showPanel();
    void updateBossHp();

    engine::Weak<BossFightInfoLayer> m_infoLayer;
};
