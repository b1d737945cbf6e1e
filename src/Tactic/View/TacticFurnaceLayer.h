#pragma once

#include "Common/UI/Cards/CardLabels.h"
#include "Tactic/View/TacticScreen.h"

class CardLayer;
class FurnaceListComponent;

/// The cheer screen: a carousel of the cheer slots, the card in the middle one, and what they all add up to.
class TacticFurnaceLayer : public TacticScreen {
public:
    static constexpr const char* kLayout = "tactic_furnace.ccbi";
    static engine::Ref<TacticFurnaceLayer> create();

    void selectSlot(int slot);
    int selectedSlot() const;
    /// The character's fire, wood and water.
    void showElementValues();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    /// By element, then hundreds, tens and units.
    using Digits = std::array<std::array<engine::Ref<engine::Label>, 3>, 3>;

    void buildCarousel();
    void showCard(CardVO& card);
    void showTalents(const CardVO& card);
    void showUnlockLevel(int slot);
    void onChangeClick();
    void onCardInfoClick();

    engine::Ref<TacticMenu> m_menu;
    engine::Ref<FurnaceListComponent> m_carousel;
    // Never shown: they give the carousel its place, shape and pictures.
    engine::Ref<engine::Node> m_listContainer, m_bigCard, m_leftCard;
    engine::Ref<engine::Sprite> m_blankSprite, m_lockSprite;

    engine::Ref<engine::Node> m_infoNode;
    engine::Ref<CardLayer> m_card;
    engine::Ref<engine::Label> m_cardNameTxt, m_advanceTimeTxt, m_skillNameTxt, m_cardBattleTxt;
    std::array<engine::Ref<engine::Label>, 4> m_talents;
    StatLabels m_statistics, m_shares, m_sums;

    engine::Ref<engine::Node> m_belowShow, m_leftShow, m_clickTipsTxt, m_tipsEffectButton;
    engine::Ref<engine::Label> m_lockTipsTxt, m_shangzhenNumTxt;
    Digits m_belowDigits, m_leftDigits;
};
