#pragma once

#include "Common/UI/ClickHandle.h"
#include "Common/UI/FightResultSides.h"
#include "Common/UI/GameScreen.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// After an arena challenge, a revenge or a duel: the player against the opponent, each with picture, name,
/// cultivation, strength and the first five cards of the team, the fallen greyed; who won; what was gained. From here
/// the fight is played again, or the player goes back, or home.
class PvpFightResultLayer : public GameScreen, public ClickDelegate {
public:
    static constexpr const char* kLayout = "ranking_fight_result.ccbi";

    static engine::Ref<PvpFightResultLayer> create();

    void refreshResult();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void touchUpHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;

    FightResultSides m_sides;
    engine::Ref<engine::Node> m_touchArea, m_pvpRewardNode, m_duelRewardNode;
    engine::Ref<engine::Label> m_getScoreLabel, m_getSpriteLabel, m_getShaqiLabel, m_getLandLabel;
};
