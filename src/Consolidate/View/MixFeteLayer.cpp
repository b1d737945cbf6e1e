/*
 * Runs the fete screen as a small state machine: setPhase records the phase and sets the buttons
 * and tips to suit it. onFeteClick sends the chosen cards and waits; the reply comes in through
 * showSuccessAm or showFailedAm, which share doFeteAnimation and differ in the step it calls at
 * the end. On success that step is spreadNewCards, a touch then folds the cards, and the phase
 * ends in Over; on failure showSoulChips goes to Over at once. A touch in Over leads to _reset.
 * clearRitual undoes what a ritual has moved or added, and has to run before another begins.
 */
#include "Consolidate/View/MixFeteLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/QActions.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardReveal.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "engine/layout/Binder.h"
#include "engine/scene/ParticleSystem.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = 1;
constexpr int kTooFewCardsRow = 34001;
// The new cards lie above the overlay, so its light shines behind them.
constexpr int kResultAmZ = 10, kNewCardZ = 20;

// Indexed in step with m_slots by bind, so it needs a name for each slot, in the same order.
constexpr std::array kSlotNames{"topNode", "leftNode", "rightNode"};
/// Slot n, from 1, has the children n001, n002 and n003.
constexpr int kTagsPerSlot = 1000, kHeadTag = 1, kFrameTag = 2, kButtonTag = 3;

constexpr float kRitualSeconds = 2;
constexpr float kRitualDegrees = -240;
constexpr float kRitualEndScale = 0.15f;
// The fade waits 0.3 seconds and then takes the other 1.7, so it ends together with the circling
// at 2 seconds.
constexpr float kRitualFadeDelay = 0.3f;
// Slightly less than kRitualSeconds: the result starts to appear while the slots are in the last
// tenth of a second of their fade.
constexpr float kRevealDelay = 1.9f;
constexpr float kSpreadSeconds = 0.3f;
constexpr float kSpreadScale = 0.35f;
constexpr float kSpreadGap = 30;
// Bounds the whole row, from the left edge of the first card to the right edge of the last.
constexpr float kWidestSpread = 616;
constexpr float kSoulChipsSeconds = 0.4f;
constexpr float kSlotFadeInSeconds = 0.15f;

void tell(const char* notification)
{
    mvc::send(ModuleNames::CONSOLIDATA, notification);
}

} // namespace

/// The light and the words in which the ritual ends.
class MixFeteResultAM : public Layer {
public:
    void setSuccess(int grade)
    {
        constexpr std::array kSounds{"630", "640", "650"};
        m_text->setImage(fmt::format("UI/all_string/t_jisichenggong_{}.png", grade));
        // A grade from 3 up has its words but no sound, and returns before kSounds could be read
        // past its end.
        if (grade >= std::ssize(kSounds))
            return;
        // Grade 0 keeps the light that the layout came with; grade 1 loads number 2 and grade 2
        // number 3.
        if (grade > 0)
            m_light->setImage(fmt::format("UI/common/donghua_js00{}.png", grade + 1));
        playSound(kSounds[grade]);
    }

    void bind(Binder& layout) override
    {
        layout.member("sprite1", m_light);
        layout.member("textSprite", m_text);
        layout.member("particle", m_particle);
        layout.selector("startPlayParticleHandler", [this] { m_particle->restart(); });
    }
    // Keeps the particles still until the layout calls startPlayParticleHandler, which restarts
    // them.
    void onLoaded() override { m_particle->stop(); }

private:
    Ref<Sprite> m_light, m_text;
    Ref<ParticleSystem> m_particle;
};

// Null empties the slot by hiding both sprites; their old pictures stay loaded but unseen.
void MixFeteLayer::FeteCardComponent::setCardData(const CardVO* card) const
{
    head->setVisible(card);
    frame->setVisible(card);
    if (card)
        CardResourceUtil::showHead(head, frame, *card);
}

void MixFeteLayer::bind(Binder& layout)
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        layout.member(kSlotNames[i], m_slots[i].node);
    layout.member("centerNode", m_centerNode);
    layout.member("failedNode", m_failedNode);
    layout.member("failedTxt", m_failedTxt);
    layout.member("chooseTips", m_chooseTips);
    layout.member("continueTips", m_continueTips);
    layout.member("soulChipLabel", m_soulChips);
    layout.member("silverTxt", m_silver);
    layout.member("feteButton", m_feteButton);
    layout.member("autoMixButton", m_autoMixButton);
    layout.selector("onBackClick", &MixFeteLayer::goBack);
    layout.selector("onBackHomeClick", &MixFeteLayer::navigate);
    layout.selector("onFeteClick", &MixFeteLayer::onFeteClick);
    // m_autoChoice is read at the click, not here, so it is enough that onLoaded makes it.
    layout.selector("onAutoMixClick", [this] { m_autoChoice->ask(); });
    layout.selector("onSlotClick", [] { tell(MixNotifications::SHOW_SELECT_MIX_MATERIAL); });
}

void MixFeteLayer::onLoaded()
{
    m_autoChoice = make<ChoiceAmongAllCards>(MixNotifications::AUTO_MIX_FETE);
    // The tag grows before it is used, so the first slot looks for 1001 to 1003 and the second for
    // 2001 to 2003.
    for (int tag = 0; FeteCardComponent & slot : m_slots) {
        tag += kTagsPerSlot;
        // Taken before any ritual has moved the node: clearRitual returns the slot to this place,
        // and doFeteAnimation measures the circle's radius from it.
        slot.home = slot.node->position();
        slot.head = slot.node->childByTag<Sprite>(tag + kHeadTag);
        slot.frame = slot.node->childByTag<Sprite>(tag + kFrameTag);
        slot.button = slot.node->childByTag<Button>(tag + kButtonTag);
    }
    // This and setPhase reach into the sprites and buttons of the slots, so they have to follow
    // the loop that finds them.
    setMaterialData({});
    setPhase(Phase::Choosing);
    // While disabled, the button still answers a tap, by way of onTouchBegan, with the VIP level
    // that opens it.
    m_autoMixButton->setEnabled(proxy<VIPProxy>().isVipOpenFunc(VipFunc::MixedFete));
    enableTouches(kTouchPriority, false);
}

void MixFeteLayer::onEnter()
{
    GameScreen::onEnter();
    updateUI();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Fete);
}

void MixFeteLayer::setMaterialData(const CardRules::Cards& cards)
{
    m_materials = cards;
    // Slots beyond the last card are emptied, so nothing is left from an earlier choice: two cards
    // fill the first two slots and clear the third.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].setCardData(i < cards.size() ? cards[i].get() : nullptr);
}

// Phases are changed through here so that the widgets never disagree with m_phase. Moving shows
// neither tip and enables none of these buttons, and onTouchEnded ignores it too.
void MixFeteLayer::setPhase(Phase phase)
{
    m_phase = phase;
    m_feteButton->setEnabled(phase == Phase::Choosing);
    for (const FeteCardComponent& slot : m_slots)
        slot.button->setEnabled(phase == Phase::Choosing);
    m_chooseTips->setVisible(phase == Phase::Choosing || phase == Phase::Waiting);
    m_continueTips->setVisible(phase == Phase::Spread || phase == Phase::Over);
}

// Called on entering, after a result has been revealed and on reset, so the numbers do not give
// the outcome away while the ritual is still running.
void MixFeteLayer::updateUI()
{
    m_silver->setText(std::to_string(proxy<PlayerProxy>().player().m_silver));
    m_soulChips->setText(std::to_string(proxy<GoodsProxy>().getSoulChipCount()));
}

// The request

void MixFeteLayer::onFeteClick()
{
    if (m_materials.empty()) {
        floatRefusal(tr("feteChooseTips", "consolidata"));
        return;
    }
    const auto ids = CardRules::idsOf(m_materials);
    // If the request was not sent, the phase stays Choosing and the ids are not remembered, so the
    // player can simply press again.
    if (!NetRequest::sendMixFeteReq(ids))
        return;
    proxy<ConsolidataProxy>().m_feteCards.remember(ids);
    setPhase(Phase::Waiting);
}

void MixFeteLayer::stopWaiting()
{
    // A stop that comes when the ritual is already running, or its result is on show, must not
    // enable the buttons in the middle of it.
    if (m_phase == Phase::Waiting)
        setPhase(Phase::Choosing);
}

void MixFeteLayer::closeAutoMix()
{
    logDebug("auto fete mix without sufficient material!");
    floatErrorText(kTooFewCardsRow);
    // Also empties the slots, so a choice made by hand is dropped as well.
    _reset();
}

// The ritual

void MixFeteLayer::showSuccessAm(const CardRules::Cards& newCards)
{
    // Has to come first: it calls clearRitual, which removes whatever is in m_newCards and would
    // take cards added earlier with it.
    doFeteAnimation(&MixFeteLayer::spreadNewCards);
    for (const CardVO* card : newCards) {
        const auto widget = CardLayer::createWithLoader();
        widget->setData(card);
        // The cards wait unseen at the centre, at scale 0, until spreadNewCards makes them grow
        // and move apart.
        widget->setScale(0);
        widget->setPosition(m_centerNode->position());
        addChild(m_newCards.emplace_back(widget), kNewCardZ);
    }
}

void MixFeteLayer::showFailedAm(int soulChips)
{
    doFeteAnimation(&MixFeteLayer::showSoulChips);
    // Set while m_failedNode is still hidden; showSoulChips brings it into view when the ritual is
    // nearly over.
    m_failedTxt->setText(std::to_string(soulChips));
}

void MixFeteLayer::doFeteAnimation(void (MixFeteLayer::*showResult)())
{
    // The reply to a request that was given up may come while another's ritual is on show.
    clearRitual();
    setPhase(Phase::Moving);

    const Vec2 centre = m_centerNode->position();
    // One path serves all slots. Its radius is measured on the first slot alone, from the home
    // position to the centre.
    const CircleMoveBy::Path path{.centre = centre,
                                  .radius = (m_slots.front().home - centre).length(),
                                  .sweepDegrees = kRitualDegrees,
                                  .spiral = true,
                                  .turn = true};
    for (const FeteCardComponent& slot : m_slots)
        slot.node->runAction(act::spawn(
            {CircleMoveBy::create(kRitualSeconds, path), act::scaleTo(kRitualSeconds, kRitualEndScale),
             act::sequence({act::delay(kRitualFadeDelay), QFadeOut::create(kRitualSeconds - kRitualFadeDelay)})}));
    // Runs on the layer and not on a slot, so the stopAllActions in clearRitual also cancels a
    // reveal that is still pending.
    runAction(act::sequence(
        {act::delay(kRevealDelay), act::call(this, showResult), act::call(this, &MixFeteLayer::updateUI)}));

    // Without the overlay's layout the ritual still plays and reveals its result, only without
    // light and words. The layer owns the overlay as a child; m_resultAm merely watches it.
    if (const auto overlay = readLayout<MixFeteResultAM>("card_mix_fate_item1.ccbi")) {
        m_resultAm = overlay;
        addChild(overlay, kResultAmZ);
        overlay->setSuccess(proxy<ConsolidataProxy>().m_feteResult);
    }
}

void MixFeteLayer::spreadNewCards()
{
    // For example, if a shrunk card were 180 wide, three cards would be min(210, 436 / 2) = 210
    // apart, with the full gap, and four min(210, 436 / 3), about 145, so that each covers part of
    // its neighbour.
    const float width = CardLayer::kSize.width * kSpreadScale;
    // The number of gaps between cards. It is 0 for one card and for none, and the divisor below
    // is then raised to 1 to avoid dividing by zero.
    const float steps = std::max<float>(std::ssize(m_newCards) - 1, 0);
    // More than three overlap, or they would leave the screen.
    const float step = std::min(width + kSpreadGap, (kWidestSpread - width) / std::max(steps, 1.f));
    // Half of what the gaps leave over, so the places lie evenly about the middle; a single card
    // goes to the middle itself.
    Vec2 place{(contentSize().width - step * steps) / 2, m_centerNode->position().y};
    for (Node* card : m_newCards) {
        card->runAction(act::spawn({act::moveTo(kSpreadSeconds, place), act::scaleTo(kSpreadSeconds, kSpreadScale)}));
        place.x += step;
    }
    // Spread begins only when the cards have arrived, so a touch cannot fold them while they are
    // still on their way.
    runAction(act::sequence({act::delay(kSpreadSeconds), act::call(this, [this] { setPhase(Phase::Spread); })}));
}

void MixFeteLayer::showSoulChips()
{
    // On success the faded slots stay as they are; here they are hidden outright, until
    // clearRitual shows them again.
    for (const FeteCardComponent& slot : m_slots)
        slot.node->setVisible(false);
    m_failedNode->setVisible(true);
    m_failedNode->setScale(0);
    m_failedNode->runAction(act::eased(act::scaleTo(kSoulChipsSeconds, 1), ease::backInOut));
    // Set without waiting for the chips to finish growing, so a touch may already dismiss them.
    setPhase(Phase::Over);
}

// Going on

bool MixFeteLayer::onTouchBegan(Touch& touch)
{
    if (!m_autoMixButton->isEnabled() && m_autoMixButton->containsWorldPoint(touch.location()))
        floatRefusal(tr("vipTips", "common", VIPProxy::getVipOpenLvl(VipFunc::MixedFete)));
    return true;
}

void MixFeteLayer::onTouchEnded(Touch&)
{
    // In the other phases a touch has no effect.
    if (m_phase == Phase::Spread)
        _foldSuccessCards();
    else if (m_phase == Phase::Over)
        _reset();
}

void MixFeteLayer::_foldSuccessCards()
{
    // Leaves Spread at once, so a second touch cannot start another fold.
    setPhase(Phase::Moving);
    // fold starts the movement and returns how long it takes, which times the step that follows.
    const float seconds = CardReveal::fold(m_newCards, m_centerNode->position());
    runAction(act::sequence({act::delay(seconds), act::call(this, &MixFeteLayer::_foldCardComplete)}));
}

void MixFeteLayer::_foldCardComplete()
{
    logDebug("showMixFeteResult!");
    // Set before the notification, so that if this screen stays, the next touch resets it.
    // MixCardUIMediator passes the notification on to the mix screen.
    setPhase(Phase::Over);
    tell(MixNotifications::SHOW_MIX_FETE_RESULT);
}

void MixFeteLayer::clearRitual()
{
    // Stops the layer's own timed steps first; otherwise a late reveal or phase change would act
    // on a screen that has been cleared.
    stopAllActions();
    for (Node* card : std::exchange(m_newCards, {}))
        card->removeFromParent();
    if (const auto overlay = std::exchange(m_resultAm, nullptr).lock())
        overlay->removeFromParent();
    m_failedNode->setVisible(false);
    for (const FeteCardComponent& slot : m_slots) {
        slot.node->stopAllActions();
        slot.node->setPosition(slot.home);
        slot.node->setScale(1);
        slot.node->setRotation(0);
        slot.node->setVisible(true);
    }
}

void MixFeteLayer::_reset()
{
    clearRitual();
    setMaterialData({});
    setPhase(Phase::Choosing);
    // clearRitual restores place, scale, rotation and visibility but not opacity, which the ritual
    // has faded out; this fade brings the slots back.
    for (const FeteCardComponent& slot : m_slots)
        slot.node->runAction(QFadeIn::create(kSlotFadeInSeconds));
    updateUI();
}

void MixFeteLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
