/*
 * Runs what surrounds a map of levels: the bar buttons, the energy display, the info panel and the
 * enlarged reward card. Enlarging a card sets a flag shared by the level buttons and disables the
 * fight button of its level; both are undone when the card has shrunk back. The info panel and the
 * energy take turns, as sliding one in fades the other out. Leaving for another module first
 * pushes this page, so that the way back is known.
 */
#include "Quest/View/LevelMapScreen.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/View/LevelButton.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kMapHolderTag = 3000;
constexpr int kBigCardZ = 1000;
/// Ahead of the levels, which scroll under the bars.
constexpr int kBarButtonPriority = -11;
constexpr float kEnlargeSeconds = 0.5f;
constexpr float kReduceSeconds = 0.3f;
constexpr float kEnergyFadeSeconds = 0.5f;

} // namespace

bool EnlargeCardAnimation::init()
{
    m_card = CardLayer::createWithLoader();
    addChild(m_card);
    setVisible(false);
    return m_card != nullptr;
}

// Must be called when this node has a parent, whose middle is the goal. The card starts at the
// touched place with the scale of the small card, so it seems to grow out of it, and the place is
// kept for reduce().
void EnlargeCardAnimation::show(int templateId, Vec2 fromWorld)
{
    m_isShown = true;
    m_origin = toLocal(fromWorld);
    m_card->setData(PlayerProxy::createCardVo(templateId));
    m_card->setPosition(m_origin);
    m_card->setScale(QuestLevelButtonCard::kScale);
    setVisible(true);
    glide(kEnlargeSeconds, parent()->contentSize().center(), 1, [] {});
}

void EnlargeCardAnimation::reduce(std::function<void()> whenGone)
{
    // Clearing the flag at once makes a second call during the shrinking do nothing, so `whenGone`
    // is not called twice for one showing.
    if (!std::exchange(m_isShown, false))
        return;
    glide(kReduceSeconds, m_origin, QuestLevelButtonCard::kScale, [this, whenGone = std::move(whenGone)] {
        setVisible(false);
        whenGone();
    });
}

void EnlargeCardAnimation::glide(float seconds, Vec2 place, float scale, std::function<void()> done)
{
    const auto motion = act::spawn({act::moveTo(seconds, place), act::scaleTo(seconds, scale)});
    // This also drops the `done` of a motion that has not ended, so a card shown again while it
    // shrinks is not hidden by the earlier call.
    m_card->stopAllActions();
    m_card->runAction(act::sequence({act::eased(motion, ease::sineOut), act::call(std::move(done))}));
}

void LevelMapScreen::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("energyCountLayer", m_energy);
    layout.member("infoPanelPosNode", m_infoPanelPosNode);
    layout.member("backBtn", m_backBtn);
    layout.member("changeBtn", m_changeBtn);
    layout.member("consolidateBtn", m_consolidateBtn);
    layout.member("buzhenBtn", m_buzhenBtn);
    layout.member("helpBtn", m_helpBtn);
    layout.member("fightBtn", m_fightBtn);
    // The selectors for help and fight only report the touch to the guide here.
    layout.selector("onHomeClick", &LevelMapScreen::goBack);
    layout.selector("onChangeClick", &LevelMapScreen::navigate);
    layout.selector("onConsolidateClick",
                    [this] { leaveFor(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CONSOLIDATA); });
    layout.selector("onTacticClick", [this] { leaveFor(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW); });
    layout.selector("onHelpClick", reportGuidedTouch);
    layout.selector("onFightClick", reportGuidedTouch);
}

void LevelMapScreen::onLoaded()
{
    for (Button* button : {m_backBtn, m_changeBtn, m_consolidateBtn, m_buzhenBtn, m_helpBtn, m_fightBtn})
        button->setTouchPriority(kBarButtonPriority);
    // Made once and kept hidden, then reused for whichever level's card is enlarged.
    m_bigCard = make<EnlargeCardAnimation>();
    addChild(m_bigCard, kBigCardZ);
}

void LevelMapScreen::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().regUnlockCheck(FeatureKey::Feeding, m_consolidateBtn);
    FeatureUnlockCheck::instance().regUnlockCheck(FeatureKey::Formation, m_buzhenBtn);
    PageStackManager::instance().checkPage(m_page.m_notification);
}

void LevelMapScreen::onExit()
{
    // The flag is static and outlives the screen. If the screen were left with a card enlarged and
    // the flag set, level buttons would refuse fights and sweeps from then on.
    LevelButton::g_isShowLargeCard = false;
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::Feeding);
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::Formation);
    GameScreen::onExit();
}

void LevelMapScreen::goBack()
{
    PageStackManager::instance().popPage();
    reportGuidedTouch();
}

void LevelMapScreen::navigate()
{
    GameScreen::navigate();
    reportGuidedTouch();
}

void LevelMapScreen::leaveFor(std::string_view module, std::string_view notification)
{
    // Pushed before the other module is told to open, so this page is already on the stack by the
    // time that module acts.
    pushReturnPage();
    mvc::send(module, notification);
    reportGuidedTouch();
}

void LevelMapScreen::addMap(Node* scrollView)
{
    // The map is placed even if the layout has no holder, but only a holder brings it on the
    // stage.
    scrollView->setPosition(m_listRect->boundingBox().origin);
    if (Node* holder = childByTag(kMapHolderTag))
        holder->addChild(scrollView);
}

void LevelMapScreen::refreshEnergy()
{
    m_energy->refreshEnergy();
}

void LevelMapScreen::enlargeCard(LevelButton& button)
{
    if (!m_bigCard)
        return;
    // Held weakly, because the button may be gone by the time the card has shrunk.
    m_bigCardButton = &button;
    LevelButton::g_isShowLargeCard = true;
    button.onCardEnlarged(true);
    m_bigCard->show(button.cardId(), button.cardTouch());
}

void LevelMapScreen::reduceCard()
{
    if (!m_bigCard)
        return;
    // The flag and the fight button wait for the end of the shrinking, so that for those 0.3
    // seconds a tap still starts no fight.
    m_bigCard->reduce([this] {
        LevelButton::g_isShowLargeCard = false;
        if (m_bigCardButton)
            m_bigCardButton->onCardEnlarged(false);
    });
}

void LevelMapScreen::popupInfoPanel(Node* panel)
{
    m_panel = panel;
    // A panel that is already in place is not added twice, but it does slide in anew from the top.
    if (!panel->parent())
        m_infoPanelPosNode->addChild(panel);
    panel->setAnchor({0.5f, 0});
    // The anchor is at the bottom edge. A panel 200 high starts at 200, wholly above the holder's
    // origin, and slides to -200, where its top edge meets that origin.
    panel->setPosition(0, panel->contentSize().height);
    slidePanel(true);
    prepareAtlasPlaces(*panel, nullptr, kMostPixelsPlacedAhead);
}

void LevelMapScreen::popdownInfoPanel()
{
    // The panel stays a child after sliding out, ready for the next popupInfoPanel().
    if (m_panel)
        slidePanel(false);
}

void LevelMapScreen::slidePanel(bool in)
{
    const float height = m_panel->contentSize().height;
    m_panel->stopAllActions();
    m_panel->runAction(act::eased(act::moveTo(kSlideSeconds, {0, in ? -height : height}), ease::sineOut));
    // Reversing halfway must cancel the pending hide(), or the energy would vanish after fading
    // back in. show() comes first because an earlier slide may have left it hidden, and a fade
    // alone would not bring it back.
    m_energy->stopAllActions();
    m_energy->runAction(
        act::sequence({act::show(), act::fadeTo(kEnergyFadeSeconds, in ? 0 : kOpaque), in ? act::hide() : nullptr}));
}
