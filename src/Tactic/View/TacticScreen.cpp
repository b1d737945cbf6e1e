/*
 * Holds what the formation's screens share: the way back and the row of tabs. A click on a tab
 * sends a notification to the TACTIC module, whose mediators open the screen, and reports the
 * touch to the guide. The screen that owns the menu must name its tab with setCurrentMenu, because
 * a click on the current tab is ignored. While the menu is on stage, two of its buttons are
 * registered with the feature locks.
 */
#include "Tactic/View/TacticScreen.h"

#include "Character/Model/CharacterProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Main/Game.h"
#include "Tactic/TacticNotifications.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

void openScreen(const char* notification)
{
    mvc::send(ModuleNames::TACTIC, notification);
    reportGuidedTouch();
}

} // namespace

void TacticScreen::goBack()
{
    openScreen(TacticNotifications::TACTIC_SHOW);
}

void TacticScreen::navigate()
{
    GameScreen::navigate();
    reportGuidedTouch();
}

void TacticMenu::bind(Binder& layout)
{
    layout.member("tactciButton", m_tacticButton);
    layout.member("furnaceButton", m_furnaceButton);
    layout.member("dominanceButton", m_dominanceButton);
    layout.member("furnaceBubble", m_furnaceBubble);
    layout.member("dominanceBubble", m_dominanceBubble);
    layout.selector("onTacticClick", &TacticMenu::onTacticClick);
    layout.selector("onFurnaceClick", &TacticMenu::onFurnaceClick);
    layout.selector("onDominanceClick", &TacticMenu::onDominanceClick);
}

void TacticMenu::onLoaded()
{
    for (Button* tab : {m_tacticButton, m_furnaceButton, m_dominanceButton})
        tab->setZoomOnTouch(false);
    m_furnaceBubble->addFeatureKeys({FeatureKey::CheerCards});
    m_dominanceBubble->addFeatureKeys({FeatureKey::ChooseLeaderSkill});
}

void TacticMenu::onEnter()
{
    Layer::onEnter();
    auto& features = FeatureUnlockCheck::instance();
    features.regUnlockCheck(FeatureKey::CheerCards, m_furnaceButton);
    features.regUnlockCheck(FeatureKey::ChooseLeaderSkill, m_dominanceButton);
    // Whichever tab is open, the player has now seen the formation, so its mark as new goes.
    features.clearNewFeature(FeatureKey::Formation);
}

// Undoes the registrations of onEnter, so that the feature locks do not go on working with the
// buttons of a menu that has left the stage.
void TacticMenu::onExit()
{
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::CheerCards);
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::ChooseLeaderSkill);
    Layer::onExit();
}

/// The current tab is marked as selected, which leaves it to the feature locks to enable and disable.
void TacticMenu::setCurrentMenu(TactiMenuName tab)
{
    m_current = tab;
    m_tacticButton->setSelected(tab == TactiMenuName::Team);
    m_furnaceButton->setSelected(tab == TactiMenuName::Cheer);
    m_dominanceButton->setSelected(tab == TactiMenuName::LeaderSkill);
}

void TacticMenu::onTacticClick()
{
    if (m_current != TactiMenuName::Team)
        openScreen(TacticNotifications::TACTIC_SHOW);
}

void TacticMenu::onFurnaceClick()
{
    if (m_current == TactiMenuName::Cheer)
        return;
    // The element values are asked for ahead of the screen, which first draws what is known and is
    // redrawn when the answer is announced. TacticFurnaceLayer::onExit clears the flag again.
    NetRequest::sendGetKalpaInfoReq();
    proxy<CharacterProxy>().m_furnaceShown = true;
    openScreen(TacticNotifications::FURNACE_SHOW);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::CheerCards);
}

void TacticMenu::onDominanceClick()
{
    if (m_current == TactiMenuName::LeaderSkill)
        return;
    openScreen(TacticNotifications::DOMINANCE_SHOW);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::ChooseLeaderSkill);
}
