/*
 * Draws the formation: the team's slots, a panel for the selected card, the reinforcement on offer
 * and a sliding panel of actions. setTacticCards redraws everything from TacticProxy, while
 * showSwapped changes the slots alone and leaves the proxy as it is, so a later setTacticCards can
 * take a swap back. selectCard keeps the selection in step with the proxy, which the card picker
 * reads. Actions go out as notifications or requests, and TacticUIMediator calls back into the
 * view when the answers arrive.
 */
#include "Tactic/View/TacticView.h"

#include "Character/Model/CharacterProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/TacticNotifications.h"
#include "Tactic/View/TacticCardComponent.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureAtlas.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr float kPanelSeconds = 0.3f;
constexpr int kLastLevelWithTips = 29;

/// The character's value for an element, in ten-thousandths.
int elementValueOf(quorvel::Element element)
{
    // The order is that of element_kalpa_value, so the index found here picks the value. An
    // element outside these three gets 0 and thus no cheer bonus.
    constexpr std::array kElementsOfValues{quorvel::ELEM_FIRE, quorvel::ELEM_WOOD, quorvel::ELEM_WATER};
    const auto index = indexIf(kElementsOfValues, [&](auto each) { return each == element; });
    return index ? proxy<CharacterProxy>().getKalpaInfo().element_kalpa_value[*index] : 0;
}

} // namespace

Ref<TacticView> TacticView::create()
{
    return readLayout<TacticView, TacticCardComponent, TacticEquipItem, TacticMenu, TacticHighLightLayer>(kLayout);
}

void TacticView::bind(Binder& layout)
{
    // The names of the slots count from 0, like the slot numbers in the proxy.
    layout.members("slot{}", m_slots, 0);
    layout.members("highLight{}", m_highLights);
    layout.member("menu", m_menu);
    layout.member("totalBattleTxt", m_totalBattleTxt);
    layout.member("shangzhenNumTxt", m_shangzhenNumTxt);
    layout.member("blankTips", m_blankTips);

    layout.member("reinforceCarpComp", m_reinforceSlot);
    layout.member("reinforceBg", m_reinforceBg);
    layout.member("delReinforceButton", m_delReinforceButton);
    layout.member("reinforceBubble", m_reinforceBubble);
    layout.member("scCountBubble", m_scCountBubble);
    layout.member("bubbleBg", m_bubbleBg);
    layout.member("scCountBubbleLabel", m_scCountBubbleLabel);

    bindCardPanel(layout);
    bindButtons(layout);
}

void TacticView::bindCardPanel(Binder& layout)
{
    layout.member("infoTouchNode", m_infoTouchNode);
    layout.member("cardInfoHighlight", m_cardInfoHighlight);
    layout.member("cardNameTxt", m_cardNameTxt);
    layout.member("advanceTimeTxt", m_advanceTimeTxt);
    layout.member("cardLevelLabel", m_cardLevelLabel);
    layout.member("cardBattleTxt", m_cardBattleTxt);
    layout.member("starBox", m_starBox);
    m_statistics.bind(layout, "Txt");
    m_elementBonuses.bindNamed(layout, {"hpBuffLabel", "attackBuffLabel", "defenseBuffLabel", "speedBuffLabel"});
    layout.member("equipNode", m_equipNode);
    layout.members("equipItem{}", m_equipItems);
    layout.member("opAreaNode", m_opAreaNode);
    layout.member("opUpButton", m_opUpButton);
}

void TacticView::bindButtons(Binder& layout)
{
    // Runs the handler and then reports the touch to the guide. The handler is captured by value
    // because the layout calls it long after this function has returned.
    const auto guided = [&](std::string_view selector, std::function<void(TacticView*)> handler) {
        layout.selector(selector, [this, handler] {
            handler(this);
            reportGuidedTouch();
        });
    };
    // Bound without the wrapper, as goBack and navigate report the touch themselves.
    bindTitleBar(layout);
    guided("opUpButtonClick", [](TacticView* view) { view->setPanelOpen(true); });
    guided("onChangeClick", &TacticView::onChangeClick);
    guided("onSetLeaderClick", &TacticView::onSetLeaderClick);
    guided("onReinforcementClick", &TacticView::onReinforcementClick);
    guided("onDelReinforceClick", &TacticView::onDelReinforceClick);
    guided("onCardInfoClick", &TacticView::onCardInfoClick);
    guided("onUpgradeClick", &TacticView::onUpgradeClick);
    guided("onComposeClick", &TacticView::onComposeClick);
    guided("onEquipClick", &TacticView::onEquipClick);
}

void TacticView::onLoaded()
{
    enableTouches(0, false);
    for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot)
        m_slots[slot]->setSlot(slot);
    m_reinforceSlot->setSlot(TacticProxy::kReinforcementSlot);
    // The place and scale from the layout are kept because doDelReinforceAnimation moves the slot
    // away and has to bring it back to them.
    m_reinforceRestPlace = m_reinforceSlot->position();
    m_reinforceRestScale = m_reinforceSlot->scale();
    m_reinforceBubble->addFeatureKeys({FeatureKey::Reinforcements});
    m_bubbleMinWidth = m_bubbleBg->contentSize().width;

    // The layout shows the panel open. That place is remembered, and the panel starts hidden,
    // lower by its own height: from y 100 with a height of 80 it starts at 20.
    m_panelOpenPlace = m_opAreaNode->position();
    m_opAreaNode->setPositionY(m_panelOpenPlace.y - m_opAreaNode->contentSize().height);
    m_opAreaNode->setVisible(false);
    m_menu->setCurrentMenu(TactiMenuName::Team);
}

void TacticView::onEnter()
{
    TacticScreen::onEnter();
    m_isLeaving = false;
    PageStackManager::instance().checkPage(TacticNotifications::TACTIC_SHOW);
    for (TacticHighLightLayer* highLight : m_highLights)
        highLight->playeAm();
    m_scCountBubble->setVisible(false);
    // A selection that still holds a card survives a return to this screen; otherwise the first
    // card is chosen.
    if (!selectedCard())
        selectFirstCard();
    // The plates, frames and marks are drawn in every frame: drawn from their own textures in the first, they cost it
    // some fifty draw calls, and some twenty took their places in the atlas at once before the drawing of the next.
    // Only those that their first draw would place: the larger ones would take room, and memory, ahead of earning it.
    prepareAtlasPlaces(*this, nullptr, TextureAtlas::kPixelsAtFirstDraw);

    proxy<CharacterProxy>().m_tacticShown = true;
    NetRequest::sendGetKalpaInfoReq();
    NetRequest::sendQueryAllLeaderReq();
}

void TacticView::onTransitionFinished()
{
    reportScreenOpened(SceneId::Tactic);
}

void TacticView::onExit()
{
    proxy<CharacterProxy>().m_tacticShown = false;
    // Puts this screen on the page stack when another one takes its place, so that going back from
    // there leads here. After goBack it must stay off the stack.
    if (!m_isLeaving)
        PageStackManager::instance().pushPage({ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW, {}});
    DragManager::instance().clearDropList();
    TacticScreen::onExit();
}

// The slots get their cards first, because the speed order and the card panel are drawn from them.
void TacticView::setTacticCards()
{
    const auto& tactic = proxy<TacticProxy>();
    for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot) {
        m_slots[slot]->setLockVo(tactic.m_lockStates[slot]);
        m_slots[slot]->setCardData(tactic.getTeamCardVO(slot));
    }
    updateShangzhenNum();
    refreshReinforement();
    showSpeedOrder();
    showCardInfo();
}

// Each slot is given the card that the proxy still has in the other: from 1 to 3, slot 1 shows the
// team's card 3 and slot 3 shows card 1. The selection follows the moved card to its new slot.
// False means that a slot number was out of range and nothing was changed.
bool TacticView::showSwapped(int from, int to)
{
    if (!elementAt(m_slots, from) || !elementAt(m_slots, to)) {
        logError("error,TacticUIMediator::_exchangeCards  out of bounds in tactic, exchangeIndex[0]:{}, "
                 "exchangeIndex[1]:{}",
                 from, to);
        return false;
    }
    m_slots[from]->setCardData(proxy<TacticProxy>().getTeamCardVO(to));
    m_slots[to]->setCardData(proxy<TacticProxy>().getTeamCardVO(from));
    selectCard(to);
    showSpeedOrder();
    return true;
}

void TacticView::showSpeedOrder()
{
    // The order is worked out for the whole team before any slot shows its place in it.
    proxy<TacticProxy>().calcTeamSpeedNum();
    for (TacticCardComponent* slot : m_slots)
        slot->showSpeedInfoAm();
}

void TacticView::updateShangzhenNum()
{
    const auto& tactic = proxy<TacticProxy>();
    // With 6 usable slots and 4 cards, 2 are free. The floor of 0 keeps a team larger than the
    // usable count from showing a negative number.
    const int freeSlots = std::max(tactic.getCurrentCanUseTacticCount() - tactic.getTeamCount(), 0);
    showCost(m_shangzhenNumTxt, freeSlots, freeSlots > 0);
    m_totalBattleTxt->setText(std::to_string(tactic.getTeamForce()));
    m_blankTips->setVisible(playerLevel() <= kLastLevelWithTips);
}

void TacticView::selectFirstCard()
{
    // With an empty team, slot 0 is selected, so the highlights still have a place.
    selectCard(indexIf(m_slots, [](const TacticCardComponent* slot) { return slot->getCardData(); }).value_or(0));
}

void TacticView::selectCard(int slot)
{
    if (!elementAt(m_slots, slot))
        return;
    // Both copies change together: the view draws by one, and the card picker replaces the slot
    // named by the other. A slot out of range has returned above and changes neither.
    m_selected = proxy<TacticProxy>().m_selectedSlot = slot;
    for (TacticHighLightLayer* highLight : m_highLights)
        highLight->setPosition(m_slots[slot]->boundingBox().center());
    // Stops a blink that is still running, so two of them do not fight over the opacity. The new
    // one fades in and out twice, 1.8 seconds in all.
    m_cardInfoHighlight->stopAllActions();
    m_cardInfoHighlight->runAction(act::repeat(act::sequence({act::fadeIn(0.3f), act::fadeOut(0.6f)}), 2));
    showCardInfo();
}

// Null both for a selection out of range and for an empty slot, so callers need a single check.
CardVO* TacticView::selectedCard() const
{
    const auto* slot = elementAt(m_slots, m_selected);
    return slot ? (*slot)->getCardData() : nullptr;
}

CardVO* TacticView::shownCard() const
{
    // selectedCard has to be tested first: it proves that m_selected is a valid index. The panel
    // and the card summary use the card found here, while upgrading and setting the leader use
    // selectedCard.
    return selectedCard() ? m_slots[m_selected]->shownCard() : nullptr;
}

void TacticView::showCardInfo()
{
    CardVO* card = shownCard();
    m_infoTouchNode->setVisible(card != nullptr);
    // Called before the null check, so that an empty slot clears the equipment of the card shown
    // before.
    showEquipment(card);
    if (!card)
        return;
    CardLabels::showName(m_cardNameTxt, m_advanceTimeTxt, *card);
    m_cardLevelLabel->setText(std::to_string(card->m_level));
    for (Node* star : m_starBox->children())
        star->setVisible(star->tag() <= card->m_star);
    showStatistics(*card);
    setTotalCard();
}

void TacticView::showStatistics(CardVO& card)
{
    card.updateTacticBaseValue();
    // Both arrays run hp, attack, defence, speed, the order in which statsOf gives the values; the
    // loop joins them by index.
    const std::array bonuses{card.m_hpBonus, card.m_attackBonus, card.m_defenceBonus, card.m_speedBonus};
    const std::array hasTalent{card.m_hpTalentOn, card.m_attackTalentOn, card.m_defenceTalentOn, card.m_speedTalentOn};
    auto values = CardRules::statsOf(card);
    for (std::size_t stat = 0; stat < values.size(); ++stat) {
        const CardVO::Bonus& bonus = bonuses[stat];
        // Added in 64 bits and narrowed at the end. 1000 with bonuses of 50, 200, 20 and 30 shows
        // as 1300. The team bonus is not part of this sum.
        values[stat] =
            saturate(std::int64_t{values[stat]} + bonus.talent + bonus.equip + bonus.equipSet + bonus.training);
        m_statistics[stat].setColor(hasTalent[stat] ? colors::Green : colors::White);
    }
    m_statistics.show(values);

    // The power is the score kept in the proxy for this card's id, not a sum of the stats above. A
    // card without a score shows 0.
    const qv_proto::CardGS* score = proxy<TacticProxy>().getCardbyId(card.m_cardId);
    m_cardBattleTxt->setText(std::to_string(score ? score->gear_score : 0));
}

// Stands apart from showStatistics because TacticUIMediator also calls it when new element values
// arrive, which may happen with no card selected.
void TacticView::setTotalCard()
{
    constexpr int kValueUnit = 10000;
    const CardVO* card = shownCard();
    if (!card)
        return;
    auto bonuses = proxy<TacticProxy>().cheerSums();
    for (int& bonus : bonuses)
        bonus = saturate(std::int64_t{bonus} * elementValueOf(card->m_element) / kValueUnit);
    m_elementBonuses.show(bonuses);
}

void TacticView::showEquipment(const CardVO* card)
{
    // Every item is first reset to its own type, counting up from EQUIP_ATTACK, so nothing worn by
    // the previous card remains where this one wears nothing.
    for (int type = qv_res::EQUIP_ATTACK; TacticEquipItem * item : m_equipItems)
        item->setDefualt(type++);
    if (!card)
        return;
    for (const qv_proto::Equipment& worn : proxy<EquipmentProxy>().wornBy(card->m_cardId)) {
        // The same offset turns a type back into the item's index. A piece whose type has no item
        // here is passed over.
        if (const auto* item = elementAt(m_equipItems, EquipVO::getEquipType(worn.ptt_id) - qv_res::EQUIP_ATTACK))
            (*item)->setEquipData(worn);
    }
}

void TacticView::refreshReinforement()
{
    const auto& tactic = proxy<TacticProxy>();
    // Three states follow: a reinforcement in use shows the background and the delete button, one
    // on offer shows the background and the slot, and with neither all three are hidden. The
    // slot's card is set to null whenever nothing is on offer.
    const bool isInUse = tactic.m_reinforcement.ownerRid != 0;
    const bool isOnOffer = !isInUse && tactic.getMaxAvailableReinforce() && tactic.m_autoReinforcement.card;
    m_delReinforceButton->setVisible(isInUse);
    m_reinforceBg->setVisible(isInUse || isOnOffer);
    m_reinforceSlot->setVisible(isOnOffer);
    m_reinforceSlot->setCardData(isOnOffer ? tactic.m_autoReinforcement.card : nullptr);
}

void TacticView::refreshSCBubble()
{
    constexpr float kPadding = 15;
    // Counts the reinforcements with no rest left. The count gives way to the mark for a new
    // feature, so the two are not shown together.
    const auto readyCount = std::ranges::count(proxy<TacticProxy>().m_reinforcements, 0, &ReinforcementVO::restLeft);
    const bool isMarkedNew = FeatureUnlockCheck::hasNewFeature(std::array{FeatureKey::Reinforcements});
    m_scCountBubble->setVisible(readyCount > 0 && !isMarkedNew);
    m_scCountBubbleLabel->setText(std::to_string(readyCount));
    // Measured after the text is set, as the label's width depends on it. A label 24 wide asks for
    // 54 with its padding; if the layout's bubble is 60 wide, it stays at 60.
    const float width = std::max(m_scCountBubbleLabel->contentSize().width + 2 * kPadding, m_bubbleMinWidth);
    m_bubbleBg->setContentSize({width, m_bubbleBg->contentSize().height});
}

// Lets the slot fly back from the selected card to its place in the layout while it returns to its
// usual scale. onDelReinforceClick has selected the reinforced card beforehand, which is why the
// flight starts there.
void TacticView::doDelReinforceAnimation()
{
    constexpr float kSeconds = 0.25f;
    if (!elementAt(m_slots, m_selected))
        return;
    m_reinforceSlot->stopAllActions();
    m_reinforceSlot->setPosition(m_slots[m_selected]->position());
    m_reinforceSlot->setScale(1);
    m_reinforceSlot->runAction(act::eased(
        act::spawn({act::moveTo(kSeconds, m_reinforceRestPlace), act::scaleTo(kSeconds, m_reinforceRestScale)}),
        ease::in(1.5f)));
}

void TacticView::setPanelOpen(bool isOpen)
{
    // Stores the new state and compares it with the old one, so asking for the state that already
    // holds does not restart the movement.
    if (std::exchange(m_isPanelOpen, isOpen) == isOpen)
        return;
    m_opUpButton->setVisible(!isOpen);
    // A closing panel ends by hiding itself. Without this stop, a panel opened again halfway would
    // be hidden by the action still running.
    m_opAreaNode->stopAllActions();
    if (isOpen) {
        m_opAreaNode->setVisible(true);
        m_opAreaNode->runAction(act::moveTo(kPanelSeconds, m_panelOpenPlace));
        return;
    }
    const Vec2 closedPlace = m_panelOpenPlace - Vec2{0, m_opAreaNode->contentSize().height};
    m_opAreaNode->runAction(act::sequence({act::moveTo(kPanelSeconds, closedPlace), act::hide()}));
    m_opUpButton->runAction(act::fadeIn(kPanelSeconds));
}

bool TacticView::onTouchBegan(Touch& touch)
{
    if (isTapOn(m_infoTouchNode, touch)) {
        m_cardInfoHighlight->stopAllActions();
        m_cardInfoHighlight->setOpacity(kOpaque);
    }
    // The touch is claimed wherever it lands, because onTouchEnded must also hear of taps outside
    // the panel in order to close it.
    return true;
}

void TacticView::onTouchEnded(Touch& touch)
{
    // Comes before the branches, so the highlight goes out however the touch ends.
    m_cardInfoHighlight->setOpacity(0);
    // Equipment is tested first and returns, so such a tap neither closes the panel nor opens the
    // card's summary.
    if (isTapOn(m_equipNode, touch)) {
        onEquipClick();
        return;
    }
    if (!m_opAreaNode->containsWorldPoint(touch.location()))
        setPanelOpen(false);
    if (isTapOn(m_infoTouchNode, touch))
        onCardInfoClick();
}

void TacticView::goBack()
{
    proxy<TacticProxy>().m_changingTeam = false;
    // Set before the page is popped, so that onExit finds it and does not push this screen again.
    m_isLeaving = true;
    PageStackManager::instance().popPage();
    reportGuidedTouch();
}

void TacticView::navigate()
{
    proxy<TacticProxy>().m_changingTeam = false;
    TacticScreen::navigate();
}

void TacticView::onChangeClick()
{
    // Stays set while the player is choosing; goBack and navigate clear it. The slot is not sent
    // along, as selectCard has already left it in the proxy.
    proxy<TacticProxy>().m_changingTeam = true;
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SELECT_CARDS);
}

void TacticView::onSetLeaderClick()
{
    if (const CardVO* card = selectedCard()) {
        proxy<TacticProxy>().m_leaderToSend = card->m_cardId;
        NetRequest::sendSetCardLeaderReq(card->m_cardId);
    }
}

void TacticView::onReinforcementClick()
{
    if (selectedCard())
        mvc::send(ModuleNames::TACTIC, TacticNotifications::SHOW_REINFORCEMENT_LIST);
}

void TacticView::onDelReinforceClick()
{
    auto& tactic = proxy<TacticProxy>();
    // Moves the selection to the card that loses its reinforcement, where the animation will start
    // once the removal is confirmed. The empty reinforcement with card id 0 asks for the removal.
    if (const CardVO* reinforced = tactic.reinforcedCard())
        selectCard(reinforced->m_teamSlot);
    tactic.requestReinforcement({}, 0);
}

void TacticView::onCardInfoClick()
{
    showCardSummary(shownCard());
}

void TacticView::onUpgradeClick()
{
    developSelectedCard(ConsolidataNotifications::SHOW_UPGRADE_SELECT);
}

void TacticView::onComposeClick()
{
    // A card at its highest level gets a message instead. An empty slot falls through to
    // developSelectedCard, which does nothing without a card.
    if (const CardVO* card = selectedCard(); card && card->m_level >= card->m_maxLevel)
        showMessage(tr("consolidataMaxTips", "consolidata"));
    else
        developSelectedCard(ConsolidataNotifications::SHOW_BEFORE_LAYER);
}

void TacticView::developSelectedCard(const char* notification)
{
    if (!selectedCard())
        return;
    auto& development = proxy<ConsolidataProxy>();
    // The card and the entry mode are handed over through the proxy, not in the notification, so
    // they must be set before it is sent.
    development.m_selectedCard = selectedCard();
    development.m_entryMode = ConsolidataProxy::EntryMode::Alone;
    mvc::send(ModuleNames::CONSOLIDATA, notification);
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SIMPLE_CARD_CLEAR_PRE_SCENE);
}

void TacticView::onEquipClick()
{
    constexpr int kFromFormation = 1;
    // Below the unlock level the player is told which level is needed, and the equipment page is
    // not asked for.
    if (playerLevel() < FeatureUnlockCheck::unlockLevel(FeatureKey::Equipment))
        FeatureUnlockCheck::tellUnlockLevel(FeatureKey::Equipment);
    else
        mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_SET_PAGE, kFromFormation);
}
