#pragma once

#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/GameScreen.h"
#include "Consolidate/View/ChoiceAmongAllCards.h"
#include "engine/widget/Button.h"

#include <string>
#include <vector>

class Bar;
class PicturePreload;
class ConsolidataPlaceLayer;

/// The feeding screen. It shows the selected card and the chosen materials of `ConsolidataProxy`, previews what they
/// will make of the card, and after a feed counts its level up.
class ConsolidataLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_compose.ccbi";

    static engine::Ref<ConsolidataLayer> create();

    /// Shows the model anew.
    void initData();
    void closeAutoSelect() { m_autoButton->setVisible(false); }
    void closeMaxBlink() { m_maxFlag->setVisible(false); }
    /// While this is off the screen is busy: it neither feeds nor takes materials.
    void setConfirmEnable(bool enabled);
    /// Gives the reply three seconds, and then lets the player try again.
    void checkTimeOut();
    void stopCheckTimeOut() { unschedule(&ConsolidataLayer::onTimeOut); }
    /// There will be no feed after all.
    void stopWaiting();
    /// The feed has succeeded.
    void startAnimation();

    /// The player wants to feed. The screen is busy until stopWaiting(), or the end of the animation.
    engine::Signal<> m_confirmSignal;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    bool canTakeMaterials() const;
    /// Has the texture cache's worker decode, while this lives, the pictures of the cards that the automatic choice
    /// would take now.
    void readAutoChoiceAhead();
    void showPreview(const CardVO& after);
    void setSkillUnlock(const CardVO& after);
    void _clearPreState();
    void offerEvolution();
    void countLevelsUp();
    void reset();
    void onTimeOut();
    void onConsolidataClick();
    void onAutoComposeClick();
    void onMainCardTapped();
    void onMaterialTapped();
    void goBack() override;
    void navigate() override { goBack(); }

    CardVO m_before; ///< The main card as it is shown.
    bool m_busy = false;
    StatLabels m_stats, m_gains;
    engine::Ref<ConsolidataPlaceLayer> m_stage;
    engine::Ref<Bar> m_bar;
    engine::Ref<engine::Button> m_confirmButton, m_autoButton;
    engine::Ref<engine::Node> m_cardInfo, m_emptyTips, m_barPlace, m_maxFlag, m_inbornNode;
    engine::Ref<engine::Label> m_name, m_growth, m_level, m_skillTxt;
    engine::Weak<engine::Node> m_evolutionOffer;
    engine::Ref<ChoiceAmongAllCards> m_autoChoice;
    engine::Ref<PicturePreload> m_autoChoicePictures;
    std::vector<std::string> m_autoChoiceFiles; ///< Of all the automatic choices read ahead.
};
