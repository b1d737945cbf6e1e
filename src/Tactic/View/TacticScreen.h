#pragma once

#include "Common/UI/GameScreen.h"
#include "engine/widget/Button.h"

class HintBubble;

/// A screen of the formation. The device's keys act as the buttons of its title bar.
class TacticScreen : public GameScreen {
protected:
    /// This one leads to the formation screen.
    void goBack() override;
    void navigate() override;
};

enum class TactiMenuName { Team, Cheer, LeaderSkill };

/// The tabs that lead from one of the three screens to the others.
class TacticMenu : public engine::Layer {
public:
    void setCurrentMenu(TactiMenuName tab);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void onTacticClick();
    void onFurnaceClick();
    void onDominanceClick();

    TactiMenuName m_current = TactiMenuName::Team;
    engine::Ref<engine::Button> m_tacticButton, m_furnaceButton, m_dominanceButton;
    engine::Ref<HintBubble> m_furnaceBubble, m_dominanceBubble;
};
