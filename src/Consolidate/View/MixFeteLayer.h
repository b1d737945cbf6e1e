#pragma once

#include "Common/UI/GameScreen.h"
#include "Consolidate/Model/CardRules.h"
#include "Consolidate/View/ChoiceAmongAllCards.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

/// The screen on which the player sacrifices three cards, for new ones or for soul chips.
class MixFeteLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_mix_fete.ccbi";

    void setMaterialData(const CardRules::Cards& cards);
    /// These two play the ritual, and then show what it has brought until the player has touched it away.
    void showSuccessAm(const CardRules::Cards& newCards);
    void showFailedAm(int soulChips);
    /// Lets the player try again with the same cards.
    void stopWaiting();
    /// Tells the player that there are too few cards to choose from.
    void closeAutoMix();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    enum class Phase {
        Choosing,
        Waiting, ///< For the server.
        Moving,  ///< The ritual, or the new cards.
        Spread,  ///< The new cards lie side by side.
        Over,
    };

    /// The place of one material.
    struct FeteCardComponent {
        engine::Ref<engine::Node> node;
        engine::Vec2 home;
        engine::Ref<engine::Sprite> head, frame;
        engine::Ref<engine::Button> button;

        void setCardData(const CardVO* card) const;
    };

    void setPhase(Phase phase);
    void updateUI();
    void onFeteClick();
    void doFeteAnimation(void (MixFeteLayer::*showResult)());
    void spreadNewCards();
    void showSoulChips();
    void _foldSuccessCards();
    void _foldCardComplete();
    void clearRitual();
    void _reset();
    void goBack() override;
    void navigate() override { goBack(); }

    Phase m_phase = Phase::Choosing;
    CardRules::Cards m_materials;
    std::array<FeteCardComponent, CardRules::kFeteMaterials> m_slots;
    std::vector<engine::Ref<engine::Node>> m_newCards;
    engine::Weak<engine::Node> m_resultAm;
    engine::Ref<engine::Node> m_centerNode, m_failedNode, m_chooseTips, m_continueTips;
    engine::Ref<engine::Label> m_failedTxt, m_soulChips, m_silver;
    engine::Ref<engine::Button> m_feteButton, m_autoMixButton;
    engine::Ref<ChoiceAmongAllCards> m_autoChoice;
};
