/*
 * Builds the fight screen from a layout and then changes what it shows as its methods are called,
 * taking the facts of the fight from RoundProxy. create() reads the layout, adds the card views
 * and finishes the heroes and the background. initLeaderAndCleanCards clears the card views, so
 * the two sides have to be filled after it. Cards are looked up by the position they show, not by
 * their place in the array. The buttons mostly pass the player's choice on as a notification or a
 * request, while skipping a Baal fight sets the clock and the model directly.
 */
#include "Fight/View/FightLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Bar.h"
#include "Common/UI/ShaderSprites.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/CardDragging.h"
#include "Fight/View/DynamicBackgroundComponent.h"
#include "Fight/View/FightOverlays.h"
#include "Fight/View/FightPictures.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "System/Model/VIPProxy.h"
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

// Each card view is given this plus its position, so the fourteen run from 10 to 23. The cloud
// picture shares the lowest value.
constexpr int kCardZOrder = 10, kCloudZOrder = 10;
constexpr std::uint8_t kDimOpacity = 125;
constexpr float kDimScale = 1.2f; ///< A tall phone shows more than the height of the layout.
constexpr int kSkipLevel = 40;    ///< From here on a player without VIP may skip a Baal fight too.
constexpr float kBarSeconds = 0.3f;
constexpr float kReviveTimeOut = 8; ///< The connection does not track this request.
// Indexed by the speed minus one, so the order matters, and the length sets the highest speed that
// the button can show.
constexpr std::array kSpeedPictures{"allinternal/fight/x1.png", "allinternal/fight/x2.png", "allinternal/fight/x3.png",
                                    "allinternal/fight/AUTO.png"};
constexpr const char* kOfferQuestion = "是否使用";
constexpr const char* kRevivePurpose = "复活已阵亡英雄?";
constexpr const char* kImprovePurpose = "提升战斗评价?";

// Both buttons that end the level come through here and differ only in the choice they send. The
// request goes out before the module is told that the level is over.
void endLevelWith(std::uint8_t choice)
{
    NetRequest::sendDungeonCombatReviveReq(choice);
    mvc::send(ModuleNames::FIGHT, FightNotifications::LEVEL_COMPLETED);
}

void setAllVisible(FightLayer::Side side, bool visible)
{
    for (CardComponent* view : side)
        view->setVisible(visible);
}

} // namespace

Ref<FightLayer> FightLayer::create()
{
    // A scene offset other than 0 means that the scene does not start at the window's corner, and
    // then the layout for 640 by 960 is used.
    const bool isLetterboxed = Global::g_sceneX != 0 || Global::g_sceneY != 0;
    // The extra types are needed further on: initUI uses both heads as DissolveSprite, and the
    // dominance panels are FightDomainaniceLayer.
    const auto screen = readLayout<FightLayer, FightDomainaniceLayer, DissolveSprite>(
        isLetterboxed ? "fight_mainPage_for_640_960.ccbi" : "fight_mainPage.ccbi");
    if (!screen || !screen->initBlankCardComps())
        return nullptr;
    screen->initUI();
    return screen;
}

// Both layout files go through this one binding, so a node or selector renamed in one has to be
// renamed in the other and here.
void FightLayer::bind(Binder& layout)
{
    layout.member("backGround", m_background);
    layout.member("bgBox", m_bgBox);
    layout.member("fightCountTxt", m_waveText);

    layout.member("topPlayerInfoNode", m_topHero.panel);
    layout.member("topHead", m_topHero.head);
    layout.member("topHpBarSprite", m_topHero.barPlace);
    layout.member("topHeroNameTxt", m_topHero.name);
    layout.member("domainTop", m_topHero.dominance);
    layout.member("botPlayerInfoNode", m_botHero.panel);
    layout.member("botHead", m_botHero.head);
    layout.member("botHpBarSprite", m_botHero.barPlace);
    layout.member("botHeroNameTxt", m_botHero.name);
    layout.member("domainBottom", m_botHero.dominance);

    layout.member("goFight", m_goButton);
    layout.member("changeSpeedButton", m_speedButton);
    layout.member("btnSkip", m_skipButton);
    layout.selector("onGoFightClicked", &FightLayer::onGoFightClicked);
    layout.selector("onChangeSpeedClick", &FightLayer::onChangeSpeedClick);
    layout.selector("onSkipClick", &FightLayer::onSkipClick);

    layout.member("reviveNode", m_reviveNode);
    layout.member("btnRevive", m_reviveButton);
    layout.member("btnFastEnd", m_fastEndButton);
    layout.member("btnImprove", m_improveButton);
    layout.member("goldCostLabel", m_offerQuestion);
    layout.member("reviveCommentLabel", m_offerPurpose);
    layout.member("goldCostNum", m_offerPrice);
    layout.selector("onReviveClick", &FightLayer::onReviveClick);
    // These two end the level at once and need nothing from the screen. onReviveClick is a method
    // because it also hides the offer and waits for an answer.
    layout.selector("onFastEndClick", [] { endLevelWith(ReviveChoice::kAccept); });
    layout.selector("onImproveClick", [] { endLevelWith(ReviveChoice::kImprove); });
}

void FightLayer::initUI()
{
    m_topHero.hpBar = Bar::createPlayerTopBar();
    m_botHero.hpBar = Bar::createPlayerBotBar();
    for (Hero* hero : {&m_topHero, &m_botHero}) {
        // The position is copied without conversion, so it is right only while the placeholder
        // lies directly in the panel that the bar is added to.
        hero->hpBar->setPosition(hero->barPlace->position());
        hero->panel->addChild(hero->hpBar);
        hero->head.as<DissolveSprite>()->initMaskTexture(kHeroMask);
    }
    initBackground();

    // A world boss is fought at normal speed: the clock is set back to 1, and hiding the button
    // keeps the player from changing it here.
    const FightType kind = proxy<RoundProxy>().m_fightType;
    if (kind == FightType::WorldBoss) {
        Scheduler::instance().setTimeScale(1);
        m_speedButton->setVisible(false);
    }
    // In a Baal fight, a player of level 39 without VIP does not see the button; level 40 or VIP
    // level 1 is enough to show it.
    m_skipButton->setVisible(kind == FightType::Baal &&
                             (proxy<VIPProxy>().m_vipLevel >= 1 || playerLevel() >= kSkipLevel));
}

// Only one of m_dynamicBackground and m_colorLayer is made, and the other stays null. Code that
// uses either has to allow for that, as setDimmed does.
void FightLayer::initBackground()
{
    if (!FightPictures::hasStillBackground(proxy<RoundProxy>())) {
        m_background->setImage("allinternal/fight/fight_bg_cloud.png");
        m_background->setZOrder(kCloudZOrder);
        m_dynamicBackground = DynamicBackgroundComponent::createWithSpriteFileName("allinternal/fight/fight_bg_1.jpg");
        m_bgBox->addChild(m_dynamicBackground);
    } else {
        // The still picture hides the scenery beside the scene where it fills the window; the clouds do not.
        m_background->setTag(Director::kBackgroundCoverTag);
        // The layer starts dark, so the first wave needs no fade; setDimmed(false) clears it.
        m_colorLayer = make<ColorLayer>(colors::Black.withAlpha(kDimOpacity), contentSize());
        m_colorLayer->setScale(kDimScale);
        m_bgBox->addChild(m_colorLayer);
    }
}

// At the start view n shows position n, from 0 to 13; dragging may change that later. placeOf
// looks for the tagged nodes, so the layout must have been read before this runs.
bool FightLayer::initBlankCardComps()
{
    for (int pos = 0; pos < std::ssize(m_cardViews); ++pos) {
        const auto view = m_cardViews[pos] = readLayout<CardComponent>("fight_card.ccbi");
        if (!view)
            return false;
        view->initUI(pos, kCardZOrder + pos);
        view->setPosition(placeOf(pos));
        addChild(view);
    }
    return true;
}

void FightLayer::onEnter()
{
    Layer::onEnter();
    // The speed belongs to the model, so the button is matched to it each time the screen comes
    // on.
    updateSpeedButton();
}

void FightLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Fight);
}

void FightLayer::onExit()
{
    Layer::onExit();
    // The drag mode was made with a reference to this screen, so it is ended here, before the
    // module hears of the exit.
    switchBotCardsCanDrag(false);
    mvc::send(ModuleNames::FIGHT, FightNotifications::FIGHT_LAYER_EXIT);
}

Vec2 FightLayer::placeOf(int pos) const
{
    const Node* place = childByTag(pos);
    // A position without a node falls back to the middle of the screen, so there is no null for
    // callers to handle.
    return place ? place->position() : contentSize().center();
}

CardComponent* FightLayer::getCardComponent(int pos) const
{
    // After positions 2 and 4 are swapped, m_cardViews[2] shows position 4, so indexing by
    // position would find the wrong card. The result is null for a position that no view shows.
    const auto* view = findIf(m_cardViews, [pos](const CardComponent* view) { return view->m_displayPos == pos; });
    return view ? view->get() : nullptr;
}

// Locks all card views, those of both sides, so any card data set before this call has to be set
// again with initTopCards and initBotCards.
void FightLayer::initLeaderAndCleanCards()
{
    for (const int pos : {BattlePos::kOwnHero, BattlePos::kEnemyHero}) {
        const Hero& hero = heroAt(pos);
        const PlayerVO& player = proxy<RoundProxy>().heroAt(pos);
        hero.name->setText(player.m_name);
        CharacterSourceUtil::showHead(hero.head, player.m_avatar);
        // It may have died in the wave before.
        hero.head->stopAllActions();
        // The actions are stopped first, because one still running could move or fade the head
        // again after these lines.
        hero.head->setPosition(placeOf(pos));
        hero.head->setVisible(true);
        hero.head->setOpacity(kOpaque);
        FilterUtil::setMask(hero.head);
        hero.dominance->setVisible(false);
    }
    for (CardComponent* view : m_cardViews)
        view->clearCard(CardStat::Locked);
}

void FightLayer::initTopCards()
{
    fillSide(proxy<RoundProxy>().m_enemyCards);
}

void FightLayer::initBotCards()
{
    fillSide(proxy<RoundProxy>().m_selfCards);
}

void FightLayer::reviveCards()
{
    // The whole own side is filled again, not just the cards that came back; the ids only decide
    // which views are told that their card was revived.
    fillSide(proxy<RoundProxy>().m_selfCards, proxy<RoundProxy>().m_revivedCardIds);
}

void FightLayer::fillSide(std::span<const Ref<CardVO>> cards, std::span<const std::uint64_t> revivedIds)
{
    for (CardVO* card : cards) {
        CardComponent* view = getCardComponent(card->m_battlePos);
        if (!view)
            continue;
        view->setCardData(card, std::ranges::count(revivedIds, card->m_cardId) > 0);
        // A card with less than 1 hit point is shown as dead straight away, since it may have
        // fallen in an earlier wave.
        if (card->m_curHp < 1)
            view->setDied(true);
    }
}

void FightLayer::resetCardsPos()
{
    // The place comes from the position that the view shows now, so a finished swap is kept and
    // only a card left out of place is moved back.
    for (CardComponent* view : m_cardViews)
        view->setPosition(placeOf(view->m_displayPos));
}

void FightLayer::setTopCardBaseVisible(bool visible)
{
    setAllVisible(topCards(), visible);
}

void FightLayer::setBotCardBaseVisible(bool visible)
{
    setAllVisible(botCards(), visible);
}

void FightLayer::markNextAttackers(const RoundVO& round)
{
    // The old marks go first, so at most two cards are marked at a time. A position without a card
    // view is passed over.
    hideAllCardNextAttack();
    for (const int pos : {round.m_nextDefendPos, round.m_nextAttackPos})
        if (CardComponent* view = getCardComponent(pos))
            view->displayNextAttack();
}

void FightLayer::hideAllCardNextAttack()
{
    for (CardComponent* view : m_cardViews)
        view->hideNextAttack();
}

void FightLayer::playXuanzhong(std::span<const int> targets)
{
    if (targets.size() < 2)
        return;
    for (const int pos : targets)
        if (CardComponent* view = getCardComponent(pos))
            view->flashTargetMark();
}

void FightLayer::showHeroHp(int pos)
{
    // Both the maximum and the current hit points are read here, so the model has to be up to date
    // before the call.
    const PlayerVO& player = proxy<RoundProxy>().heroAt(pos);
    heroAt(pos).hpBar->setMaxValue(static_cast<float>(player.m_hpMax));
    heroAt(pos).hpBar->setValue(static_cast<float>(player.m_hpNow), true, kBarSeconds);
}

void FightLayer::setDimmed(bool dimmed)
{
    if (!m_colorLayer)
        return;
    // A fade still running is stopped, or it would pull the opacity towards its own end while the
    // new one runs. The new fade goes to 125 or to 0.
    m_colorLayer->stopAllActions();
    m_colorLayer->runAction(act::fadeTo(0.5f, dimmed ? kDimOpacity : 0));
}

void FightLayer::setWaveText(std::string_view text)
{
    m_waveText->setText(text);
}

void FightLayer::setWaveTextVisible(bool visible)
{
    m_waveText->setVisible(visible);
}

// Showing does not remember what was hidden singly: a top panel hidden with setTopInfoVisble comes
// back too.
void FightLayer::setFightUIVisible(bool visible)
{
    setAllVisible(m_cardViews, visible);
    for (Node* part : std::initializer_list<Node*>{m_waveText, m_topHero.panel, m_botHero.panel, m_speedButton})
        part->setVisible(visible);
}

void FightLayer::updateSpeedButton()
{
    // A speed of 0 counts as 1 and shows the first picture, 4 shows the last, and anything higher
    // counts as 4, so the index stays within the array.
    const int speed = std::clamp<int>(proxy<RoundProxy>().getCurrentFrameSpeed(), 1, kSpeedPictures.size());
    m_speedButton->setBackground(kSpeedPictures[speed - 1]);
    reportGuidedTouch();
}

void FightLayer::switchBotCardsCanDrag(bool canDrag)
{
    // The member is emptied before end() runs, so anything called from there no longer finds a
    // drag mode. Passing true twice ends the first mode and starts another.
    if (const auto mode = std::move(m_dragMode))
        mode->end();
    resetCardsPos();
    // Passing false does not take away the button and its arrow; that is left to resetGoFight.
    if (!canDrag)
        return;
    m_dragMode = make<CardDragMode>(*this);
    showGoFight();
}

void FightLayer::showGoFight()
{
    // Without this a second call would leave the first arrow on the screen with nothing pointing
    // to it.
    resetGoFight();
    m_goButton->setVisible(true);
    m_goButton->setEnabled(true);
    m_nextArrow = readLayout<FightJianTouLayer>(FightPictures::kNextWaveLayout);
    if (m_nextArrow) {
        // With a window of 640 by 960 and a scale of 1 the arrow lies at 232, 576.
        m_nextArrow->setPosition({Global::g_curWidth / 2.f - 88 * Global::g_scale, Global::g_curHeight * 3.f / 5});
        addChild(m_nextArrow);
    }
}

void FightLayer::disableGoFight()
{
    m_goButton->setEnabled(false);
}

void FightLayer::resetGoFight()
{
    logDebug("resetGoFight");
    m_goButton->setVisible(false);
    if (const auto arrow = std::move(m_nextArrow))
        arrow->removeFromParent();
}

void FightLayer::setReviveVisible()
{
    // The x is set on each showing, because this offer and the last one share the same button.
    m_reviveButton->setPositionX(300);
    showOffer({400, 870}, m_reviveButton, false, kRevivePurpose);
}

void FightLayer::setLastReviveVisible()
{
    // The button moves left from 300 to 204 here, as this offer also shows the button that
    // declines.
    m_reviveButton->setPositionX(204);
    showOffer({394, 347}, m_reviveButton, true, kRevivePurpose);
}

void FightLayer::setImproveJudgeVisible()
{
    if (proxy<RoundProxy>().m_star != RoundProxy::kFullStars)
        showOffer({400, 520}, m_improveButton, true, kImprovePurpose);
}

// Each offer goes through here and shares one node, so a new one replaces the old. `paidButton`
// has to be the revive or the improve button, or neither of them is shown. Nothing happens if the
// model offers no revival.
void FightLayer::showOffer(Vec2 place, Button* paidButton, bool canDecline, std::string_view purpose)
{
    const auto& round = proxy<RoundProxy>();
    if (!round.offersRevive())
        return;
    m_reviveNode->setPosition(place);
    m_reviveNode->setVisible(true);
    for (Button* button : {m_reviveButton, m_improveButton})
        button->setVisible(button == paidButton);
    // Too little gold disables the button but leaves it and the price in view. Both kinds of offer
    // cost the same.
    paidButton->setEnabled(Purse::canAfford(qv_proto::MONEY_GOLD, round.m_reviveCostGold));
    m_fastEndButton->setVisible(canDecline);
    m_offerQuestion->setText(trOr(kOfferQuestion, "reviveOfferQuestion", "common"));
    m_offerPrice->setText(std::to_string(round.m_reviveCostGold));
    // The text also picks the key, so any purpose other than kRevivePurpose gets the key of the
    // improvement.
    m_offerPurpose->setText(trOr(purpose, purpose == kRevivePurpose ? "revivePurpose" : "improvePurpose", "common"));
}

void FightLayer::setReviveRectInvisible()
{
    m_reviveNode->setVisible(false);
}

void FightLayer::onGoFightClicked()
{
    // A tap while a card is still held is ignored, because its position is not settled yet.
    if (CardDragMode::isDragging())
        return;
    mvc::send(ModuleNames::FIGHT, FightNotifications::DRAG_COMPLETE);
    reportGuidedTouch();
}

void FightLayer::onChangeSpeedClick()
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::CHANGE_SPEED);
    // The picture follows the model, so the new speed shows only if it has been set by the time
    // send returns.
    updateSpeedButton();
}

void FightLayer::onSkipClick()
{
    m_skipButton->setEnabled(false);
    // The fight is not cut off here: the clock runs at the skipping scale, and the model notes
    // that the player skipped.
    Scheduler::instance().setTimeScale(RoundProxy::kSkippingTimeScale);
    proxy<RoundProxy>().m_baalSkip = true;
}

void FightLayer::onReviveClick()
{
    NetRequest::sendDungeonCombatReviveReq(ReviveChoice::kRevive);
    setReviveRectInvisible();
    // The delay is counted on the scaled clock: at a time scale of 2 it is 16, which passes in 8
    // real seconds.
    scheduleOnce(&FightLayer::onReviveTimeOut, kReviveTimeOut * Scheduler::instance().timeScale());
}

void FightLayer::onReviveTimeOut()
{
    // The timer is not cancelled when an answer comes, so the model is asked first. If it still
    // hangs, the offer returns with the button to decline, and the player has a way out.
    if (proxy<RoundProxy>().hangsOnRevive())
        setLastReviveVisible();
}
