#pragma once

#include "Fight/Model/RoundVO.h"
#include "engine/scene/Layer.h"

#include <span>

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine
class Bar;
class CardComponent;
class CardDragMode;
class CardVO;
class DynamicBackgroundComponent;
class FightDomainaniceLayer;

/// The fight screen: the background, fourteen card views, the two heroes, and the buttons of the pauses between waves.
///
/// The layout has a node for each battle position, tagged with it, which says where that position is. The screen
/// itself takes no touches, so the result layers and the cards being dragged get them.
class FightLayer : public engine::Layer {
public:
    using Side = std::span<const engine::Ref<CardComponent>>;
    static constexpr const char* kHeroMask = "allinternal/fight/characterMask.png";

    /// For the kind of fight that the model holds. Null if the layout cannot be read.
    static engine::Ref<FightLayer> create();

    engine::Vec2 placeOf(int pos) const;

    // Cards. Dragging swaps positions among a side's views, so their order is not that of the positions.
    CardComponent* getCardComponent(int pos) const;
    Side botCards() const { return Side(m_cardViews).first(BattlePos::kCardsPerSide); }
    Side topCards() const { return Side(m_cardViews).last(BattlePos::kCardsPerSide); }
    void initLeaderAndCleanCards();
    void initTopCards();
    void initBotCards();
    void reviveCards();
    void resetCardsPos();
    void setTopCardBaseVisible(bool visible);
    void setBotCardBaseVisible(bool visible);
    void markNextAttackers(const RoundVO& round);
    void hideAllCardNextAttack();
    /// Marks the targets of a skill that has several.
    void playXuanzhong(std::span<const int> targets);

    // Heroes, by battle position.
    engine::Sprite* getHead(int pos) const { return heroAt(pos).head; }
    FightDomainaniceLayer* dominancePanel(int pos) const { return heroAt(pos).dominance; }
    /// Moves the hero's bar to the hit points that the model has.
    void showHeroHp(int pos);
    const Bar& heroBar(int pos) const { return *heroAt(pos).hpBar; }
    void setTopInfoVisble(bool visible) { m_topHero.panel->setVisible(visible); }

    // Background.
    engine::Sprite* background() const { return m_background; }
    /// Null unless the fight is among clouds.
    DynamicBackgroundComponent* dynamicBackground() const { return m_dynamicBackground; }
    /// Darkens the background for a wave, or clears it for a pause.
    void setDimmed(bool dimmed);

    void setWaveText(std::string_view text);
    void setWaveTextVisible(bool visible);
    void hideFightUI() { setFightUIVisible(false); }
    void hideUIForTeamFight() { setFightUIVisible(false); }
    void showUIForTeamFight() { setFightUIVisible(true); }

    // Between waves, and after the last. The offers appear only if the fight allows them.
    void switchBotCardsCanDrag(bool canDrag);
    void showGoFight();
    /// While the next wave is asked for.
    void disableGoFight();
    void resetGoFight();
    void setReviveVisible();
    void setLastReviveVisible();
    void setImproveJudgeVisible();
    void setReviveRectInvisible();

private:
    struct Hero {
        engine::Ref<engine::Node> panel, barPlace;
        engine::Ref<engine::Sprite> head;
        engine::Ref<engine::Label> name;
        engine::Ref<FightDomainaniceLayer> dominance;
        engine::Ref<Bar> hpBar;
    };

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

    void initUI();
    void initBackground();
    bool initBlankCardComps();
    const Hero& heroAt(int pos) const { return pos == BattlePos::kOwnHero ? m_botHero : m_topHero; }
    void fillSide(std::span<const engine::Ref<CardVO>> cards, std::span<const std::uint64_t> revivedIds = {});
    void setFightUIVisible(bool visible);
    void updateSpeedButton();
    void showOffer(engine::Vec2 place, engine::Button* paidButton, bool canDecline, std::string_view purpose);

    void onGoFightClicked();
    void onChangeSpeedClick();
    void onSkipClick();
    void onReviveClick();
    void onReviveTimeOut();

    Hero m_topHero, m_botHero;
    std::array<engine::Ref<CardComponent>, std::size_t{2} * BattlePos::kCardsPerSide> m_cardViews;
    engine::Ref<engine::Sprite> m_background;
    engine::Ref<engine::Node> m_bgBox, m_colorLayer, m_nextArrow, m_reviveNode;
    engine::Ref<DynamicBackgroundComponent> m_dynamicBackground;
    engine::Ref<CardDragMode> m_dragMode;
    engine::Ref<engine::Button> m_goButton, m_speedButton, m_skipButton, m_reviveButton, m_fastEndButton,
        m_improveButton;
    engine::Ref<engine::Label> m_waveText, m_offerQuestion, m_offerPurpose, m_offerPrice;
};
