/*
 * Connects the notifications of the formation module with its screens. Each mediator registers its
 * handlers in its constructor, creates a screen when asked and holds it by a weak reference, which
 * turns null once the screen is gone. They work together through notifications and through
 * TacticProxy: one leaves the chosen team or cheer slot there, and the picker's mediator uses it
 * when a card is confirmed. Swapping team cards and picking one for the team each start a timer,
 * which the team reply cancels.
 */
#include "Tactic/View/TacticMediators.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/PopupLayer.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Consolidate/View/CardListLayer.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "Tactic/View/DominanceLayer.h"
#include "Tactic/View/ReforcementListLayer.h"
#include "Tactic/View/TacticFurnaceLayer.h"
#include "Tactic/View/TacticView.h"
#include "engine/layout/LayoutFiles.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr float kSwapTimeOut = 5;
constexpr float kPickTimeOut = 4;
constexpr int kCheerOpensAtLevel = 22;

/// The cards that could fight and are not in the team, best first.
CardListLayer::Cards benchedCards()
{
    // A copy of the list, so filtering and sorting leave the order of the player's own cards
    // alone.
    auto cards = proxy<PlayerProxy>().cards();
    std::erase_if(cards, [](const CardVO* card) {
        return card->m_profession == quorvel::JING || proxy<TacticProxy>().getTeamCardVO(card->m_cardId);
    });
    SortCardUtil::sortCardList(cards, SORT_DESC);
    return cards;
}

/// A list can outlive its time on stage: a card's summary keeps the scene that it came from.
bool isOnStage(const CardListLayer* list)
{
    return list && list->isRunning();
}

// The scene change is asked for even when the list could not be created, and the null is passed
// on. Callers must test the result before they connect its signals.
Ref<CardListLayer> showPicker(ViewType viewType, CardListTitle title, CardListLayer::Cards cards)
{
    const auto list = CardListLayer::createPicker(viewType, title, 1);
    if (list)
        list->setCardData(std::move(cards));
    changeScene(list, CardListLayer::kLayout);
    return list;
}

} // namespace

TacticUIMediator::TacticUIMediator()
{
    on(TacticNotifications::TACTIC_SHOW, &TacticUIMediator::show);
    on(TacticNotifications::TACTIC_REFRESH, &TacticUIMediator::refresh);
    on(TacticNotifications::TACTIC_DISPLAY_CARD_INFO, &TacticUIMediator::selectSlot);
    on(TacticNotifications::TACTIC_EXCHANGE_CARDS, &TacticUIMediator::_exchangeCards);
    on(TacticNotifications::TACTIC_RECIEVE_TEAMSET, &TacticUIMediator::onTeamReply);
    on(TacticNotifications::REINFORCEMENT_DATA_REFRESH, &TacticUIMediator::onReinforcementsListed);
    on(TacticNotifications::DRAG_SET_REINFORCEMNET, &TacticUIMediator::onReinforcementDropped);
    on(TacticNotifications::DEL_REINFORCE_SUCCESS, &TacticUIMediator::onReinforcementRemoved);
    // Goes straight to the view: the cheer bonuses of the shown card depend on the character's
    // element values, so they are worked out again when those arrive.
    forward(TacticNotifications::GET_FIRE_WOOD_WATER_ATTRIBUTE, m_view, &TacticView::setTotalCard);
    // The first lesson leads every new player to the formation, whose first opening would otherwise parse the twenty
    // layouts that it includes.
    prefetchLayout(TacticView::kLayout);
}

void TacticUIMediator::show(const mvc::Notification& notification)
{
    const auto& tactic = proxy<TacticProxy>();
    // An empty mask is taken to mean that the opened slots are not known yet, so they are asked
    // for.
    if (tactic.m_openedMask == 0)
        NetRequest::sendQuaryOpenedFormationReq();
    const auto view = TacticView::create();
    if (!view)
        return;
    // Stored after the null check, so a failed creation leaves the reference to an earlier view in
    // place.
    m_view = view;
    // The slots must hold their cards before one is selected, because selecting draws the panel
    // from the slot's card. The notification's number is a card id here, not a slot; if no team
    // card has it, the view keeps its own choice.
    view->setTacticCards();
    if (const CardVO* card = tactic.getTeamCardVO(notification.number<std::uint64_t>()))
        view->selectCard(card->m_teamSlot);
    changeScene(view, TacticView::kLayout);
    NetRequest::sendGetActorGSReq();
}

void TacticUIMediator::refresh(const mvc::Notification& notification)
{
    if (!m_view)
        return;
    m_view->setTacticCards();
    // The body is optional and holds a slot. Without one, the cards are redrawn and the selection
    // stays.
    if (notification.hasBody())
        m_view->selectCard(notification.number());
}

void TacticUIMediator::selectSlot(const mvc::Notification& notification)
{
    // Written even when no formation screen is open, since the card picker takes its target slot
    // from the proxy.
    proxy<TacticProxy>().m_selectedSlot = notification.number();
    if (m_view)
        m_view->selectCard(notification.number());
}

// The view shows the swap before the server is asked. If it refuses the slots, nothing is locked,
// timed or sent. The timer is running before the request goes out, so a reply finds it there to
// cancel.
void TacticUIMediator::_exchangeCards()
{
    auto& tactic = proxy<TacticProxy>();
    const auto [from, to] = tactic.m_exchangeSlots;
    if (!m_view || !m_view->showSwapped(from, to))
        return;
    tactic.TEAM_CHANGE_LOCK = true;
    scheduleOnce(&TacticUIMediator::onSwapTimeOut, kSwapTimeOut);
    tactic.exchangeTacticFull(from, to);
}

/// Redraws as well, because the reply may come after the time-out has taken the swap back.
void TacticUIMediator::onTeamReply()
{
    // Cancelled even when the view is gone, or the player would still be told of a time-out after
    // the answer had come.
    unschedule(&TacticUIMediator::onSwapTimeOut);
    if (m_view)
        m_view->setTacticCards();
}

// The lock is released before the view is checked, so it does not outlast a screen that was closed
// during the wait. Redrawing from the proxy takes the swap back, and as the selection had moved
// along with the swapped card, it returns to the first card.
void TacticUIMediator::onSwapTimeOut()
{
    proxy<TacticProxy>().TEAM_CHANGE_LOCK = false;
    floatRefusal("server Time out!");
    if (!m_view)
        return;
    m_view->setTacticCards();
    m_view->selectFirstCard();
}

void TacticUIMediator::onReinforcementsListed()
{
    if (!m_view)
        return;
    // The choice has to be made first, because refreshReinforement draws the reinforcement that it
    // leaves in the proxy.
    proxy<TacticProxy>().setAutoSelectReinforce();
    m_view->refreshSCBubble();
    m_view->refreshReinforement();
}

void TacticUIMediator::onReinforcementDropped(const mvc::Notification& notification)
{
    const CardVO* card = notification.body<CardVO>();
    if (!m_view || !card)
        return;
    auto& tactic = proxy<TacticProxy>();
    // Selects the card on which the reinforcement was dropped, then asks for the offered
    // reinforcement to be given to it.
    m_view->selectCard(card->m_teamSlot);
    tactic.requestReinforcement(tactic.m_autoReinforcement, card->m_cardId);
}

void TacticUIMediator::onReinforcementRemoved()
{
    if (!m_view)
        return;
    // The refresh decides whether the reinforcement slot is visible and what it holds; the
    // animation then merely moves it.
    m_view->refreshReinforement();
    m_view->doDelReinforceAnimation();
}

TacticSelectUIMediator::TacticSelectUIMediator()
{
    on(TacticNotifications::TACTIC_SELECT_CARDS, &TacticSelectUIMediator::show);
    on(TacticNotifications::TACTIC_RECIEVE_TEAMSET, &TacticSelectUIMediator::endWait);
    on(TacticNotifications::TACTIC_SELECT_ONE_CARD, &TacticSelectUIMediator::pickFirst);
}

void TacticSelectUIMediator::show()
{
    // A second request while the list is on stage is ignored. A list that still exists but has
    // left the stage is replaced.
    if (isOnStage(m_list))
        return;
    m_list = showPicker(VIEW_TYPE_TEAM, CARD_LIST_TITLE_TEAM, benchedCards());
    if (!m_list)
        return;
    m_list->m_buttonSignal.connect(this, &TacticSelectUIMediator::onButton);
    // Leaving the list ends the wait too, so its timer cannot report a missing answer later.
    m_list->m_exitSignal.connect(this, &TacticSelectUIMediator::endWait);
}

// Does what ticking the first row and pressing OK would do. As benchedCards sorts the best first,
// row 0 is the strongest by that order.
void TacticSelectUIMediator::pickFirst()
{
    if (!isOnStage(m_list) || m_list->cards().empty())
        return;
    m_list->setCheckIndexs({0});
    confirm();
}

void TacticSelectUIMediator::onButton(std::string_view button)
{
    if (button == CardListButton::kBack)
        sendNotification(TacticNotifications::TACTIC_SHOW);
    else if (button == CardListButton::kOk)
        confirm();
}

void TacticSelectUIMediator::confirm()
{
    const auto picked = m_list->checkedCards();
    // A live shield means that a request is still unanswered, so a second press sends nothing.
    if (picked.empty() || m_shield)
        return;
    const auto shield = make<PopupLayer>();
    // The list has to own the layer before this function ends, as m_shield is a weak reference and
    // does not keep it alive.
    m_list->addChild(shield);
    m_shield = shield;
    scheduleOnce(&TacticSelectUIMediator::onTimeOut, kPickTimeOut);
    reportGuidedTouch();

    auto& tactic = proxy<TacticProxy>();
    tactic.replaceTeamCard(tactic.m_selectedSlot, picked.front()->m_cardId);
}

// Reached from the reply, from leaving the list and from the time-out. The reply to a swap on the
// formation screen arrives here as well; without a shield there is nothing to undo. Clearing the
// ticks lets the player choose again after a refusal or silence.
void TacticSelectUIMediator::endWait()
{
    unschedule(&TacticSelectUIMediator::onTimeOut);
    if (!m_shield)
        return;
    std::exchange(m_shield, nullptr)->removeFromParent();
    m_list->clearCheck();
}

void TacticSelectUIMediator::onTimeOut()
{
    floatErrorText(ErrorRow::kNoAnswer);
    endWait();
}

TacticFurnaceUIMediator::TacticFurnaceUIMediator()
{
    on(TacticNotifications::FURNACE_SHOW, &TacticFurnaceUIMediator::show);
    on(TacticNotifications::CHANGE_TACTIC_FURNACE, &TacticFurnaceUIMediator::changeCard);
    forward(TacticNotifications::SHOW_FIRE_WOOD_WATER_ATTRIBUTE, m_layer, &TacticFurnaceLayer::showElementValues);
}

void TacticFurnaceUIMediator::show(const mvc::Notification& notification)
{
    if (!FeatureUnlockCheck::checkReached(kCheerOpensAtLevel, Notifications::SHOW_FLOAT_STOP_MESSAGE))
        return;
    const auto layer = TacticFurnaceLayer::create();
    m_layer = layer;
    changeScene(layer, TacticFurnaceLayer::kLayout);
    // Replaces slot 0, which the layer selected while loading, with the slot named in the
    // notification.
    if (layer)
        layer->selectSlot(notification.number());
}

void TacticFurnaceUIMediator::changeCard()
{
    if (!m_layer)
        return;
    // The slot is stored before the picker opens, because the furnace layer may be gone by the
    // time a card is confirmed and FurnaceSelectUIMediator reads it from here.
    proxy<TacticProxy>().m_cheerSlot = m_layer->selectedSlot();
    sendNotification(TacticNotifications::FURNACE_SELECT_CARD);
}

FurnaceSelectUIMediator::FurnaceSelectUIMediator()
{
    on(TacticNotifications::FURNACE_SELECT_CARD, &FurnaceSelectUIMediator::show);
}

void FurnaceSelectUIMediator::show()
{
    if (isOnStage(m_list))
        return;
    auto cards = benchedCards();
    // Cards that already cheer are left out on top of the team's, so the same card cannot be
    // picked for two slots.
    std::erase_if(cards, [](const CardVO* card) { return proxy<TacticProxy>().isInFurnace(card->m_cardId); });
    m_list = showPicker(VIEW_TYPE_CHEER, CARD_LIST_TITLE_CHEER, std::move(cards));
    if (m_list)
        m_list->m_buttonSignal.connect(this, &FurnaceSelectUIMediator::onButton);
}

void FurnaceSelectUIMediator::onButton(std::string_view button)
{
    const auto picked = m_list->checkedCards();
    if (button == CardListButton::kBack) {
        sendNotification(TacticNotifications::FURNACE_SHOW);
    } else if (button == CardListButton::kOk && !picked.empty()) {
        auto& tactic = proxy<TacticProxy>();
        // The id stays in the proxy after the request is sent. Unlike the team's picker, this one
        // neither covers the list nor starts a timer.
        tactic.m_cheerCandidateId = picked.front()->m_cardId;
        NetRequest::sendSetCheerCardReq(static_cast<std::uint8_t>(tactic.m_cheerSlot), tactic.m_cheerCandidateId);
        // After a refusal, a ticked row would bar all the others.
        m_list->clearCheck();
    }
}

DominanceUIMediator::DominanceUIMediator()
{
    on(TacticNotifications::DOMINANCE_SHOW, &DominanceUIMediator::show);
    on(TacticNotifications::DOMINANCE_REFRESH, &DominanceUIMediator::refresh);
    on(TacticNotifications::CHANGE_DOMINANCE_SKILL, &DominanceUIMediator::changeSkill);
}

void DominanceUIMediator::show()
{
    if (!FeatureUnlockCheck::checkReached(FeatureUnlockCheck::unlockLevel(FeatureKey::ChooseLeaderSkill)))
        return;
    const auto layer = DominanceLayer::create();
    m_layer = layer;
    // Fills the layer before it goes on stage. A layer that could not be created is skipped by the
    // check in refresh.
    refresh();
    changeScene(layer, DominanceLayer::kLayout);
}

void DominanceUIMediator::refresh()
{
    if (!m_layer)
        return;
    const auto& tactic = proxy<TacticProxy>();
    // Filters a copy, since the proxy's list must keep the active skill. With skills 1, 2 and 3
    // and 2 active, the list shows 1 and 3, and 2 appears as the current one.
    auto others = tactic.m_dominanceSkills;
    std::erase_if(others, [&](const DominanceSkillVO& skill) { return skill.m_skillId == tactic.m_activeDominance; });
    m_layer->setSkillListData(std::move(others));
    m_layer->setCurrentSkill(tactic.activeDominance());
}

void DominanceUIMediator::changeSkill(const mvc::Notification& notification)
{
    // Just sends the request; the screen changes when DOMINANCE_REFRESH comes.
    if (const auto* skill = notification.body<DominanceSkillVO>())
        proxy<TacticProxy>().requestDominance(skill->m_skillId);
}

ReinforcementMediator::ReinforcementMediator()
{
    on(TacticNotifications::SHOW_REINFORCEMENT_LIST, &ReinforcementMediator::show);
    // TacticUIMediator listens to the same notification, so the formation screen and this list are
    // both brought up to date by it.
    on(TacticNotifications::REINFORCEMENT_DATA_REFRESH, &ReinforcementMediator::refresh);
    on(TacticNotifications::REINFORCEMENT_RESET, &ReinforcementMediator::refresh);
}

void ReinforcementMediator::show()
{
    const auto layer = ReforcementListLayer::create();
    m_layer = layer;
    changeScene(layer, ReforcementListLayer::kLayout);
}

void ReinforcementMediator::refresh()
{
    if (m_layer)
        m_layer->setReforcementData(proxy<TacticProxy>().m_reinforcements);
}
