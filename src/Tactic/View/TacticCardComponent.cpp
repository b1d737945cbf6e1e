/*
 * Draws one formation slot and turns touches on it into messages on the tactic facade. setLockVo
 * should come before setCardData, which chooses between the locked, empty and card views.
 * onTouchBegan decides whether a touch counts, and m_isTap carries that decision to the click
 * handlers until a drag clears it. During a drag a copy of the card moves while the original is
 * hidden; the slot it lands on checks it in canDropable and reports it in onDragDrop. Slots share
 * the static touching, so one finger at a time holds a card.
 */
#include "Tactic/View/TacticCardComponent.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Gestures.h"
#include "Main/Game.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;

namespace {

/// After the buttons and the click handles.
constexpr int kTouchPriority = 2;

// Visibility is copied as well, so a flag that is hidden on the card stays hidden on the drag
// image.
Ref<Sprite> copyOf(const Sprite& original)
{
    const auto copy = make<Sprite>();
    copy->setFrame(original.frame());
    copy->setFixedSize(original.contentSize());
    copy->setPosition(original.position());
    copy->setVisible(original.isVisible());
    return copy;
}

} // namespace

void TacticCardComponent::bind(Binder& layout)
{
    layout.member("lockNode", m_lockNode);
    layout.member("lockLevelTxt", m_lockLevelTxt);
    layout.member("unlockLabel", m_unlockLabel);
    layout.member("blankNode", m_blankNode);
    layout.member("selectCardTips", m_selectCardTips);
    layout.member("cardNode", m_cardNode);
    layout.member("cardHead", m_cardHead);
    layout.member("outLineSprite", m_outLineSprite);
    layout.member("levelLabel", m_levelLabel);
    layout.member("elementSprite", m_elementSprite);
    layout.member("elementGlowItem", m_elementGlowItem);
    layout.member("speedInfoNode", m_speedInfoNode);
    layout.member("speedBg", m_speedBg);
    layout.member("speedNumLabel", m_speedNumLabel);
    layout.member("leaderFlag", m_leaderFlag);
    layout.member("reinforceFlag", m_reinforceFlag);
}

void TacticCardComponent::onLoaded()
{
    m_canSwap = false;
    // Saved before showSpeedInfoAm first lifts the badge, as each drop ends at this place.
    m_badgeRestPlace = m_speedInfoNode->position();
    m_speedInfoNode->setCascadeOpacity(true);
    addChild(ClickHandle::create(this, this));
}

void TacticCardComponent::onEnter()
{
    Node::onEnter();
    TouchDispatcher::instance().add(this, kTouchPriority, true);
    DragManager::instance().addDrop(this);
    // Zero seconds resets a scale that an interrupted touch may have left enlarged.
    zoomTo(1, 0);
}

void TacticCardComponent::onExit()
{
    TouchDispatcher::instance().remove(this);
    // A slot that leaves in mid-touch is out of the dispatcher and would not get the touch end
    // that releases this. The other slots would go on refusing touches.
    touching = nullptr;
    Node::onExit();
}

void TacticCardComponent::setSlot(int slot)
{
    m_slot = slot;
    setTag(slot);
}

void TacticCardComponent::setLockVo(const TacticLockVO& lock)
{
    m_state = lock.state;
    m_lockLevelTxt->setText(lock.friendNeed == TacticLockVO::kNoFriends
                                ? tr("lockLevelTips", "tactic", lock.levelNeed)
                                : tr("lockLevelAndFriendTips", "tactic", lock.levelNeed, lock.friendNeed));
    // Marks the slots that open at the next unlock level, and not those further off.
    m_unlockLabel->setVisible(lock.levelNeed == proxy<TacticProxy>().m_nextUnlockLevel);
}

void TacticCardComponent::setCardData(CardVO* card)
{
    // Set first, because shownCard reads it. The lock outranks the card, and a null card is drawn
    // as empty. m_state itself is not changed here: an opened slot without a card still reports
    // Opened.
    m_card = card;
    if (m_state == TacticLockState::Locked) {
        drawState(TacticLockState::Locked);
    } else if (!card) {
        drawState(TacticLockState::Empty);
    } else {
        drawState(TacticLockState::Opened);
        drawCard(*shownCard());
    }
}

CardVO* TacticCardComponent::shownCard() const
{
    return m_card && m_card->m_reinforcement ? m_card->m_reinforcement : m_card;
}

void TacticCardComponent::drawState(TacticLockState state)
{
    m_lockNode->setVisible(state == TacticLockState::Locked);
    m_blankNode->setVisible(state == TacticLockState::Empty);
    // While a drag image exists the original stays hidden, even if new data redraws the slot in
    // mid-drag.
    m_cardNode->setVisible(state == TacticLockState::Opened && !m_dragImage);
    if (state == TacticLockState::Empty) {
        m_selectCardTips->setVisible(proxy<TacticProxy>().isOpenNewTactic());
        playTimeline(this, "Default Timeline");
    }
}

void TacticCardComponent::drawCard(const CardVO& card)
{
    using namespace CardResourceUtil;
    showHead(m_cardHead, m_outLineSprite, card);
    m_levelLabel->setText(std::to_string(card.m_level));
    showElement(m_elementSprite, card.m_element);

    // drawCard is given what shownCard returns, so an address other than m_card's means that a
    // reinforcement stands in. Its flag then replaces the leader's.
    const bool isReinforced = &card != m_card;
    m_reinforceFlag->setVisible(isReinforced);
    m_leaderFlag->setVisible(!isReinforced && !isReinforcementSlot() &&
                             card.m_cardId == proxy<TacticProxy>().m_leaderCardId);
}

void TacticCardComponent::showSpeedInfoAm()
{
    // Stopping both nodes first makes a second call restart the cycle instead of running two at
    // once. If the slot has lost its card, the cycle ends here.
    m_elementGlowItem->stopAllActions();
    m_speedInfoNode->stopAllActions();
    const CardVO* card = shownCard();
    if (!card)
        return;
    m_speedNumLabel->setText(std::to_string(card->m_speedRank));
    m_speedBg->setColor(CardResourceUtil::badgeColor(CardResourceUtil::colorStar(*card)));
    m_speedInfoNode->setVisible(true);
    m_speedInfoNode->setOpacity(0);
    // The badge starts transparent, its own height above its place, and waits there for
    // dropSpeedBadge.
    m_speedInfoNode->setPosition(m_badgeRestPlace + Vec2{0, m_speedInfoNode->contentSize().height});

    m_elementGlowItem->setVisible(true);
    // One round takes 0.7 s of fading glow and a 2.5 s pause, then calls this method again. The
    // badge drops during the pause.
    m_elementGlowItem->runAction(act::sequence({act::eased(act::fadeOut(0.7f), ease::in(1.3f)),
                                                act::call(this, &TacticCardComponent::dropSpeedBadge), act::delay(2.5f),
                                                act::call(this, &TacticCardComponent::showSpeedInfoAm)}));
}

void TacticCardComponent::dropSpeedBadge()
{
    constexpr float kWaitPerRank = 0.15f;
    if (const CardVO* card = shownCard()) {
        // Cards drop in order of rank: rank 4 waits 0.6 s and lands at 0.9 s. Rank 14 lands at 2.4
        // s, the last to fit in the 2.5 s pause before the next round stops the badge's actions.
        m_speedInfoNode->runAction(
            act::sequence({act::delay(static_cast<float>(card->m_speedRank) * kWaitPerRank),
                           act::spawn({act::moveTo(0.3f, m_badgeRestPlace), act::fadeIn(0.3f)})}));
    }
}

void TacticCardComponent::zoomTo(float scale, float seconds)
{
    if (isReinforcementSlot())
        return;
    // A running zoom is stopped, so that growing and shrinking do not pull against each other.
    stopAllActions();
    runAction(act::scaleTo(seconds, scale));
}

bool TacticCardComponent::containsTouchLocation(const Touch& touch)
{
    return isTouchOn(this, touch);
}

bool TacticCardComponent::onTouchBegan(Touch& touch)
{
    if (touching || !containsTouchLocation(touch))
        return false;
    // Set even for an empty slot, whose touch is then declined because there is nothing to drag.
    // clickHandler still needs the flag to open the card selection.
    m_isTap = m_state != TacticLockState::Locked && !proxy<TacticProxy>().TEAM_CHANGE_LOCK;
    if (!m_isTap || !m_card || !DraggableNode::onTouchBegan(touch))
        return false;
    touching = this;
    zoomTo(1.1f, 0.15f);
    return true;
}

void TacticCardComponent::onTouchEnded(Touch& touch)
{
    // Runs for a cancelled touch too, so the other slots become touchable again either way.
    touching = nullptr;
    zoomTo(1, 0.1f);
    DraggableNode::onTouchEnded(touch);
}

void TacticCardComponent::clickHandler(Node*, const Touch&)
{
    if (!m_isTap || isReinforcementSlot())
        return;
    reportGuidedTouch();
    auto& tactic = proxy<TacticProxy>();
    if (m_card) {
        mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_DISPLAY_CARD_INFO, m_slot);
    } else if (tactic.isOpenNewTactic()) {
        // Set before the message goes out, since TACTIC_SELECT_CARDS is sent without a body and
        // does not name the slot.
        tactic.m_selectedSlot = m_slot;
        mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SELECT_CARDS);
    }
}

void TacticCardComponent::doubleClickHandler(Node*, const Touch&)
{
    if (m_isTap)
        showCardSummary(shownCard());
}

Node* TacticCardComponent::getDrageItem()
{
    // The image is built once per drag, and further calls get the same one until dragComplete
    // drops it.
    if (m_dragImage)
        return m_dragImage;
    m_dragImage = make<Node>();
    m_dragImage->setContentSize(contentSize());
    m_dragImage->setAnchor(anchor());
    for (const Sprite* part : {m_cardHead, m_outLineSprite, m_leaderFlag, m_reinforceFlag})
        m_dragImage->addChild(copyOf(*part));
    m_cardNode->setVisible(false);
    return m_dragImage;
}

void TacticCardComponent::dragStart()
{
    logDebug("drag start, cardIndex:{}", m_slot);
    // From here on the release no longer counts as a click.
    m_isTap = false;
    zoomTo(1, 0.1f);
}

void TacticCardComponent::dragComplete(bool, Node*, Object*)
{
    // The member is emptied before the redraw, because drawState hides the card while an image
    // exists. The redraw happens whether or not the drop succeeded.
    if (const auto image = std::exchange(m_dragImage, nullptr))
        image->removeFromParent();
    setCardData(m_card);
}

bool TacticCardComponent::canDropable(Object* data)
{
    const auto* card = dynamic_cast<CardVO*>(data);
    if (!card || card == m_card || m_state == TacticLockState::Locked || isReinforcementSlot())
        return false;
    // A reinforcement needs someone to stand in for.
    if (card->m_teamSlot == TacticProxy::kReinforcementSlot)
        return m_card != nullptr;
    // Reached by cards from team slots alone. They cannot be exchanged while an answer about the
    // team is pending; a reinforcement was decided above.
    return !proxy<TacticProxy>().isAwaitingTeam();
}

void TacticCardComponent::onDragDrop(Object* data, Node*)
{
    // The cast relies on canDropable having checked the type.
    const int fromSlot = static_cast<CardVO*>(data)->m_teamSlot;
    if (fromSlot == TacticProxy::kReinforcementSlot) {
        // The body is the team card in this slot, not the card that was dropped.
        mvc::send(ModuleNames::TACTIC, TacticNotifications::DRAG_SET_REINFORCEMNET, m_card);
        return;
    }
    // Source first, then target: a card dragged from slot 2 to slot 5 gives {2, 5}. It is stored
    // before sending, as the message has no body.
    proxy<TacticProxy>().m_exchangeSlots = {fromSlot, m_slot};
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_EXCHANGE_CARDS);
}
