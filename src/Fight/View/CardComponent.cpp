/*
 * Draws one card position of the battle and keeps its parts in line with the card and its
 * CardStat. After the layout is bound, initUI must run before other use, because it creates the
 * two bars that setState and the value setters need. setCardData fills in a card and goes through
 * setState, which decides what is visible, grey or faded; clearCard takes the same way without a
 * card. State effects and passing animations are extra nodes in the container, held in a map or in
 * slots so that an old one can be removed before a new one replaces it.
 */
#include "Fight/View/CardComponent.h"

#include "Boss/View/BossLayer.h"

#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/Effect/CardStateEffects.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Within the container, among the parts of the layout.
constexpr int kEnterEffectZOrder = 2, kFlagAnimationZOrder = 15, kBarZOrder = 18, kStateZOrder = 30, kAuraZOrder = 100;
constexpr int kTopZOrder = 100;
enum ActionTag { kFloatTag = 1, kSpinTag, kFadeTag };

constexpr int kFull = 100; ///< Of either bar.
constexpr float kBarSeconds = 0.3f;
constexpr std::uint8_t kLockedOpacity = 25;

// Moving the node out empties the slot first, while the local reference keeps the node alive
// during its removal. An empty slot is left alone.
void discard(Ref<Node>& slot)
{
    if (const auto node = std::move(slot))
        node->removeFromParent();
}

} // namespace

void CardComponent::bind(Binder& layout)
{
    layout.member("mainContainer", m_container);
    layout.member("backGroundLocked", m_lockedBack);
    layout.member("backGroundBlank", m_blankBack);
    layout.member("cardHead", m_head);
    layout.member("outLine", m_outline);
    layout.member("topOutline", m_topOutline);
    layout.member("cardProfFlag", m_elementFlag);
    layout.member("dieFlag", m_brokenGlass);
    layout.member("angerBarTop", m_angerBarPlace);
    layout.member("hpBarTop", m_hpBarPlace);
    layout.member("fightHitedFlag", m_targetMark);
    layout.member("reinforceFlag", m_reinforceFlag);
}

void CardComponent::initUI(int pos, int zOrder)
{
    m_displayPos = pos;
    // The order is remembered so that setTop(false) can return to it.
    setZOrder(m_baseZOrder = zOrder);
    setAnchorIgnored(false);
    m_hpBar = placeBar(Bar::creatCardHPBar(), m_hpBarPlace);
    m_angerBar = placeBar(Bar::creatCardEangerBar(), m_angerBarPlace);
    // This comes last because it reaches setState, which uses both bars.
    clearCard(CardStat::Locked);
}

Ref<Bar> CardComponent::placeBar(Ref<Bar> bar, Node* place)
{
    bar->setPosition(place->position());
    m_container->addChild(bar, kBarZOrder);
    return bar;
}

void CardComponent::setCardData(CardVO* card, bool withReviveAnimation)
{
    // The card is stored first because setState and setHpValue both read it.
    m_cardData = card;
    removeStateEffectAll();
    // An empty slot becomes Occupied here too; clearCard sets the state it wants afterwards.
    setState(CardStat::Occupied);
    showReviveAnimation(card && withReviveAnimation);
    m_reinforceFlag->setVisible(card && card->m_isReinforcement && proxy<RoundProxy>().m_reinforceUsed);
    if (!card)
        return;
    m_head->setTexture(CardResourceUtil::getCardHeadTexture(card->m_pttId));
    CardResourceUtil::showElement(m_elementFlag, card->m_element);
    const auto color = CardResourceUtil::starColorKey(CardResourceUtil::colorStar(*card));
    CardResourceUtil::showIcon(m_outline, fmt::format("DBXKP_Kuang_{}.png", color));
    setHpValue(card->m_curHp);
    // The state effects were cleared above, so this also brings back the full-anger effect of a
    // card that has 100 or more.
    setAngerValue(card->m_anger);
    showBossAnimation();
}

void CardComponent::showBossAnimation()
{
    const bool isBoss =
        m_displayPos == BattlePos::kEnemyMiddle && proxy<RoundProxy>().m_fightType == FightType::WorldBoss;
    // The figure is created once and kept, so later cards set at this place reuse it.
    if (!isBoss || m_bossAnimation)
        return;
    m_bossAnimation = BossLayer::createBossAnimationLayer();
    if (!m_bossAnimation)
        return;
    // A layer stands on its bottom left corner: the figure's middle goes over the card's picture.
    const engine::Size size = m_bossAnimation->contentSize();
    m_bossAnimation->setPosition(m_head->position() - engine::Vec2{size.width * 0.5f, size.height * 0.5f});
    m_container->addChild(m_bossAnimation, kStateZOrder);
}

void CardComponent::playBossAttack()
{
    BossLayer::playAttack(m_bossAnimation);
}

void CardComponent::clearCard(CardStat state)
{
    setCardData(nullptr);
    setState(state);
    resetYaoCardBuff();
}

void CardComponent::showReviveAnimation(bool show)
{
    // The former animation goes even if no new one is wanted.
    discard(m_reviveAnimation);
    if (show)
        m_reviveAnimation = readLayout("equip_animation4.ccbi");
    if (m_reviveAnimation) {
        m_reviveAnimation->setPosition(m_head->position());
        m_container->addChild(m_reviveAnimation, kStateZOrder);
    }
}

// Sets the visibility of each part anew, so it does not depend on the state before. A Draggable
// slot with a card shows its head and outline, and one without a card shows the blank back.
void CardComponent::setState(CardStat state, bool slowFade)
{
    m_state = state;
    const bool isFighting = state == CardStat::Occupied || state == CardStat::Dead;
    const bool isDragged = state == CardStat::Draggable && m_cardData;
    m_lockedBack->setVisible(state == CardStat::Locked);
    m_blankBack->setVisible(state == CardStat::Empty || (state == CardStat::Draggable && !m_cardData));
    m_head->setVisible(m_cardData && (isFighting || isDragged));
    m_outline->setVisible(isFighting || isDragged);
    m_topOutline->setVisible(isFighting);
    m_elementFlag->setVisible(isFighting);
    m_brokenGlass->setVisible(state == CardStat::Dead);
    m_hpBar->setVisible(isFighting || isDragged);
    m_angerBar->setVisible(isFighting || isDragged);
    // A card that becomes Draggable keeps the grey or plain look it had.
    if (state != CardStat::Draggable)
        setGray(state == CardStat::Dead);

    const bool fades = state == CardStat::Dead || state == CardStat::Draggable;
    for (Node* part : std::initializer_list<Node*>{m_elementFlag, m_hpBar, m_angerBar}) {
        // An earlier fade must stop first, or it would go on lowering the opacity that the last
        // branch restores.
        part->stopActionByTag(kFadeTag);
        if (fades)
            part->runAction(act::tagged(kFadeTag, act::fadeTo(slowFade ? 0.5f : 0.1f, 0)));
    }
    if (fades) {
        removeStateEffectAll();
        resetYaoCardBuff();
        hideNextAttack();
    } else {
        // Brings back the flag and the bars, which an earlier Dead or Draggable state faded to 0.
        setOpacity(kOpaque);
    }
}

void CardComponent::setOpacity(std::uint8_t opacity)
{
    Layer::setOpacity(opacity);
    // Without a bar, initUI has not run yet, and only the layer's own opacity is set.
    if (!m_hpBar)
        return;
    for (Node* part :
         std::initializer_list<Node*>{m_hpBar, m_angerBar, m_blankBack, m_head, m_topOutline, m_elementFlag})
        part->setOpacity(opacity);
    // The locked back stays faint however opaque the card is: 255 gives 25, while 10 gives 10.
    m_lockedBack->setOpacity(std::min(opacity, kLockedOpacity));
}

void CardComponent::setGray(bool gray)
{
    for (Sprite* part : {m_head, m_outline})
        FilterUtil::showGray(part, gray);
}

void CardComponent::setBlur(bool blur)
{
    // Ending the blur goes through setGray, so that a dead card comes out grey and not plain.
    if (!blur)
        return setGray(m_state == CardStat::Dead);
    for (Sprite* part : {m_head, m_outline})
        FilterUtil::setBlur(part);
}

void CardComponent::setHpValue(int hp)
{
    const std::int64_t maximum = m_cardData ? m_cardData->m_hp : 0;
    // The product is computed in 64 bits, since 30,000,000 hit points times 100 would overflow a
    // 32-bit int. The division rounds down, so 2 of 3 gives 66. No card, or a maximum of 0, gives
    // an empty bar.
    const std::int64_t percent = maximum > 0 ? std::int64_t{hp} * kFull / maximum : 0;
    m_hpBar->setValue(static_cast<float>(percent), true, kBarSeconds);
}

void CardComponent::setAngerValue(int anger)
{
    m_angerBar->setValue(static_cast<float>(anger), true, kBarSeconds);
    // Anger is used as a percentage as it stands. A dead card never gets the effect, even with a
    // full bar.
    if (anger >= kFull && m_state != CardStat::Dead)
        addStateEffect(CardStateEffectNode::kFullAnger);
    else
        removeStateEffect(CardStateEffectNode::kFullAnger);
}

void CardComponent::addStateEffect(int type)
{
    logDebug("addstate disPos:{}", m_displayPos);
    // Without this, a second effect of the same type would overwrite the map entry, and the first
    // node would stay in the container with nothing left to remove it by.
    removeStateEffect(type);
    if (const auto effect = CardStateEffectNode::create(type)) {
        effect->setPosition(m_container->contentSize().center());
        effect->startPlay();
        m_container->addChild(effect, kStateZOrder);
        m_stateEffects[type] = effect;
    }
}

void CardComponent::removeStateEffect(int type)
{
    // Extracting a type that is not in the map gives an empty handle, so removing an absent effect
    // does nothing.
    if (const auto effect = m_stateEffects.extract(type))
        effect.mapped()->removeFromParent();
}

void CardComponent::removeStateEffectAll()
{
    // The map is emptied before the first node is removed; the loop runs over the contents taken
    // out of it.
    for (const auto& [type, effect] : std::exchange(m_stateEffects, {}))
        effect->removeFromParent();
}

void CardComponent::displayNextAttack()
{
    // An animation already in place means that the card is marked, so a repeated call does not add
    // a second spin.
    if (m_flagAnimation || !m_cardData)
        return;
    m_elementFlag->runAction(act::tagged(kSpinTag, act::forever(act::rotateBy(0.2f, 90))));
    m_flagAnimation = readLayout("fight_card_flag_animation.ccbi");
    if (m_flagAnimation) {
        m_flagAnimation->setPosition(m_elementFlag->position());
        m_container->addChild(m_flagAnimation, kFlagAnimationZOrder);
    }
}

void CardComponent::hideNextAttack()
{
    m_elementFlag->stopActionByTag(kSpinTag);
    // Stopping the spin leaves the flag at whatever angle it had reached.
    m_elementFlag->setRotation(0);
    discard(m_flagAnimation);
}

void CardComponent::flashTargetMark()
{
    // A new flash may come during the last one, so it starts over from a large, invisible mark.
    // The mark shrinks into place in 0.2 seconds, stays for 0.3, fades for 0.3 and is then hidden.
    m_targetMark->stopAllActions();
    m_targetMark->setVisible(true);
    m_targetMark->setOpacity(0);
    m_targetMark->setScale(2.5f);
    m_targetMark->runAction(act::sequence(
        {act::spawn({act::scaleTo(0.2f, 1), act::fadeIn(0.2f)}), act::delay(0.3f), act::fadeOut(0.3f), act::hide()}));
}

void CardComponent::flashBrokenGlass()
{
    // Only the opacity changes here; whether the glass is visible at all is decided by setState,
    // which shows it for Dead.
    m_brokenGlass->setOpacity(kOpaque);
    m_brokenGlass->runAction(act::sequence({act::delay(1), act::fadeOut(0.3f)}));
}

void CardComponent::showYaoCardBuff()
{
    if (m_state == CardStat::Dead || m_yaoBuffShown)
        return;
    // hideYaoCardBuff leaves its sprite in the container, merely hidden, so the old one is removed
    // before another is made.
    resetYaoCardBuff();
    m_yaoBuffShown = true;
    m_yaoBuffSprite = Sprite::create("allinternal/fight/fight_tip_block2.png");
    m_yaoBuffSprite->setPosition(m_head->position());
    m_yaoBuffSprite->setScale(0.5f);
    m_yaoBuffSprite->setOpacity(0);
    // Rises from 0 to opaque in the first second, then swings between opaque and 100.
    m_yaoBuffSprite->runAction(act::forever(act::sequence({act::fadeTo(1, kOpaque), act::fadeTo(1, 100)})));
    m_container->addChild(m_yaoBuffSprite, kAuraZOrder);
}

void CardComponent::hideYaoCardBuff()
{
    // The flag is set only together with a sprite and cleared whenever the sprite is discarded, so
    // past this test the sprite slot has been filled.
    if (!std::exchange(m_yaoBuffShown, false))
        return;
    m_yaoBuffSprite->stopAllActions();
    m_yaoBuffSprite->runAction(act::sequence({act::spawn({act::fadeOut(0.5f), act::scaleTo(0.5f, 2)}), act::hide()}));
}

void CardComponent::resetYaoCardBuff()
{
    m_yaoBuffShown = false;
    discard(m_yaoBuffSprite);
}

void CardComponent::setTop(bool top)
{
    setZOrder(top ? kTopZOrder : m_baseZOrder);
}

void CardComponent::startFloat()
{
    // Two floats at once would add up their movements.
    stopFloat();
    // The steps of 2, -4 and 2 points cancel out, so each cycle ends where it began. The random
    // first duration is drawn once per call, which keeps cards that start together from swaying in
    // step.
    const auto sway = act::sequence(
        {act::moveBy(randomFloat(0.3f, 0.9f), {2, 0}), act::moveBy(0.8f, {-4, 0}), act::moveBy(0.5f, {2, 0})});
    runAction(act::tagged(kFloatTag, act::forever(sway)));
}

void CardComponent::stopFloat()
{
    stopActionByTag(kFloatTag);
}

void CardComponent::rest(Vec2 place)
{
    // This also ends the float, which may have stopped off centre. Actions on child parts, such as
    // the spin of the element flag, are not stopped by it.
    stopAllActions();
    setPosition(place);
    setScale(1);
    setSkew({});
    setRotation(0);
    setTop(false);
    // In the other states the opacity must stay as it is, since setting it would bring back the
    // bars that setState faded out.
    if (m_state == CardStat::Occupied) {
        setOpacity(kOpaque);
        setBlur(false);
    }
}

void CardComponent::doTopEnterFightEffect(float delay)
{
    // Puts the head back to normal first, in case an earlier entrance is still running.
    endEnterEffect();
    const auto effect = EffectClip::once("fight_enemyEnter", 12);
    effect->setScale(2 * Global::g_scale);
    effect->setPosition(contentSize().center() + Vec2{0, 10});
    m_container->addChild(m_enterEffect = effect, kEnterEffectZOrder);

    m_head->setScale(0.25f);
    m_head->setOpacity(0);
    // The two actions run side by side. The head grows until 0.41 seconds after the delay and the
    // fade ends at 0.6, so the closing call, which stops both, comes when the growth is done.
    m_head->runAction(act::sequence(
        {act::delay(delay), act::eased(act::scaleTo(0.4f, 0.9f), ease::backOut), act::scaleTo(0.01f, 1)}));
    m_head->runAction(
        act::sequence({act::delay(delay + 0.1f), act::fadeIn(0.5f), act::call(this, &CardComponent::endEnterEffect)}));
}

void CardComponent::doBotEnterFightEffect()
{
    endEnterEffect();
    // This clip loops, so it lasts until endEnterEffect removes it, 1.2 seconds after the start.
    const auto effect = EffectClip::looping("fight_selfEnter", 10);
    effect->setScale(2 * Global::g_scale);
    effect->setPosition(contentSize().center());
    m_container->addChild(m_enterEffect = effect, kEnterEffectZOrder);

    m_head->setOpacity(0);
    m_head->runAction(
        act::sequence({act::delay(0.4f), act::fadeIn(0.8f), act::call(this, &CardComponent::endEnterEffect)}));
}

// Called both at the end of an entrance and before a new one, so it sets the head's final look
// outright, whatever moment the actions had reached.
void CardComponent::endEnterEffect()
{
    m_head->stopAllActions();
    m_head->setScale(1);
    m_head->setOpacity(kOpaque);
    discard(m_enterEffect);
}
