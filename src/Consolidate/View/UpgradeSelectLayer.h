#pragma once

#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/GameScreen.h"
#include "engine/widget/Button.h"

class Bar;
class HintBubble;
namespace engine {
class ParticleSystem;
}

enum UpgradeType { UPGRADE_TYPE_CARD, UPGRADE_TYPE_SOUL_CHIP };

/// The evolution screen: a card's figures now and after its next growth step, and what that takes, in cards of its kind
/// or in soul chips alone. After a success it counts the figures up, and asks for a fresh screen.
class UpgradeSelectLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_upgrade_select.ccbi";

    static engine::Ref<UpgradeSelectLayer> create();

    /// Call these three in this order. Without them the screen asks for a card to be chosen.
    void setMainCardData(const CardVO& mainCard);
    void setAfterUpData(const CardVO& grown);
    void setMterialCards(const CardRules::Cards& materials);
    /// Shows the tab, and all that follows from it. Call it last.
    void setUpgradeType(UpgradeType type);
    void startUpgradeAnimation();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    void bindMainCard(engine::Binder& layout);
    void bindCardTab(engine::Binder& layout);
    void bindSoulChipTab(engine::Binder& layout);
    bool isAtMaxLevel() const { return m_card && m_card->m_level >= m_card->m_maxLevel; }
    bool canGrow() const { return m_card && m_card->m_growth < CardVO::kMaxGrowth; }
    EvolutionPlan plan() const;
    CardRules::Stats evolvedStats() const;
    void checkConditioin();
    void showPreview();
    void hidePreview();
    void showCardCosts();
    void showSoulChipCosts();
    void _refreshSCBubble();
    void _playUpgrade(const CardVO& evolved);
    void _onUpgradeAnimationCompleted() { m_mainCard->displayBestCard(true); }
    void _reset();

    void _onCardTabClick() { setUpgradeType(UPGRADE_TYPE_CARD); }
    void _onSoulChipTabClick();
    void _onFeteButtonClick();
    void _onConfirmUpgradeClick();
    void goBack() override;
    void navigate() override;

    std::optional<CardVO> m_card; ///< As it was before the evolution.
    CardVO m_grown;
    EvolutionMeans m_means;
    UpgradeType m_upgradeType = UPGRADE_TYPE_CARD;
    bool m_evolving = false;

    StatLabels m_stats, m_gains;
    std::array<engine::Ref<CardLayer>, CardVO::kMaxGrowth> m_slots;
    std::array<engine::Ref<engine::Node>, CardVO::kMaxGrowth> m_useTips;
    std::array<engine::Ref<engine::Node>, 8> m_stars;
    engine::Ref<CardLayer> m_mainCard;
    engine::Ref<Bar> m_soulBar;
    engine::Ref<HintBubble> m_soulBubble;
    engine::Ref<engine::ParticleSystem> m_particles;
    engine::Ref<engine::Button> m_confirmButton, m_cardTab, m_soulChipTab;
    engine::Ref<engine::Node> m_baseInfo, m_growthArrow, m_levelArrow, m_silverNode, m_lackLevelTip, m_completeTips;
    engine::Ref<engine::Node> m_materialTips, m_materialContainer, m_firstCardTip, m_mixNode;
    engine::Ref<engine::Node> m_elixirTips, m_soulTypeNode, m_soulBarPlace, m_lackChipsTip, m_countBubble;
    engine::Ref<engine::Label> m_name, m_growth, m_nextGrowth, m_maxLevel, m_nextMaxLevel, m_silver;
    engine::Ref<engine::Label> m_cardsNeeded, m_mixChips, m_chipsNeeded, m_chipsOwned, m_chipsAtHand, m_chipsMissing;
    engine::Ref<engine::Label> m_cardChips, m_bubbleCount;
};
