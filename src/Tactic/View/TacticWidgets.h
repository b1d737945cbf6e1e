#pragma once

// What the screens of the formation share.

#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/GameScreen.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

class HintBubble;
namespace qv_proto {
struct Equipment;
}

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

/// One of the four places for a card's equipment.
class TacticEquipItem : public engine::Node {
public:
    /// Shows the empty place for that type.
    void setDefualt(int equipType);
    void setEquipData(const qv_proto::Equipment& equipment);

    void bind(engine::Binder& layout) override;

private:
    void showWorn(bool isWorn);

    engine::Ref<engine::Sprite> m_equipIcon;
    engine::Ref<engine::Label> m_equipLvLabel;
    engine::Ref<engine::Node> m_lvLabel, m_armSprite, m_outline;
};

/// The light on the selected slot.
class TacticHighLightLayer : public engine::Node {
public:
    void playeAm();
};

/// The base statistics of all cheer cards together.
CardRules::Stats cheerSums();
