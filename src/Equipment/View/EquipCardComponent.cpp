/*
 * Fills one place in a row of heads and animates its speed badge. setCardData picks between the
 * card, locked and blank nodes, then fills the card node; showSpeedInfoAm restarts itself through
 * an action on the badge until that is stopped. The badge's resting position is read in onLoaded,
 * so the layout must be loaded before the badge is animated.
 */
#include "Equipment/View/EquipCardComponent.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/QActions.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr float kDelayPerRank = 0.15f;
constexpr float kDropSeconds = 0.3f;
constexpr float kRepeatSeconds = 2.5f;

} // namespace

void EquipCardComponent::bind(Binder& layout)
{
    layout.member("lockNode", m_lockNode);
    layout.member("blankNode", m_blankNode);
    layout.member("cardNode", m_cardNode);
    layout.member("cardHead", m_head);
    layout.member("outLineSprite", m_outline);
    layout.member("speedInfoNode", m_badge);
    layout.member("speedBg", m_badgeBack);
    layout.member("speedNumLabel", m_speedRank);
    layout.member("leaderFlag", m_leaderFlag);
}

void EquipCardComponent::setCardData(CardVO* card, bool locked, bool showSpeed)
{
    m_card = card;
    m_cardNode->setVisible(card != nullptr);
    m_lockNode->setVisible(!card && locked);
    m_blankNode->setVisible(!card && !locked);
    if (!card)
        return;

    m_head->setTexture(CardResourceUtil::getCardHeadTexture(card->m_pttId));
    CardResourceUtil::showHeadFrame(m_outline, CardResourceUtil::colorStar(*card));
    m_leaderFlag->setVisible(card->m_cardId == proxy<TacticProxy>().m_leaderCardId);
    m_speedRank->setText(std::to_string(card->m_speedRank));
    m_badgeBack->setColor(CardResourceUtil::badgeColor(card->m_star));
    // Ends the loop left by an earlier card, which would otherwise show the badge again even with
    // showSpeed false.
    m_badge->stopAllActions();
    m_badge->setVisible(false);
    if (showSpeed)
        showSpeedInfoAm();
}

void EquipCardComponent::showSpeedInfoAm()
{
    if (!m_card)
        return;
    m_badge->stopAllActions();
    m_badge->setVisible(true);
    QFadeIn::setOpacity(m_badge, 0);
    m_badge->setPosition(m_badgeHome + Vec2{0, m_badge->contentSize().height});
    m_badge->runAction(
        act::sequence({act::delay(m_card->m_speedRank * kDelayPerRank),
                       act::spawn({act::moveTo(kDropSeconds, m_badgeHome), QFadeIn::create(kDropSeconds)})}));
    // Rank 3 starts to fall after 0.45 s and lands at 0.75 s. The restart stops unfinished
    // actions, so the drop has to end within 2.5 s, as it does up to rank 14.
    m_badge->runAction(
        act::sequence({act::delay(kRepeatSeconds), act::call(this, &EquipCardComponent::showSpeedInfoAm)}));
}
