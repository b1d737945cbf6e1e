/*
 * Lets the player evolve a card with either of two means, other cards or soul chips, each on its
 * own tab. The card, its grown form and the materials are set first. setUpgradeType() then redraws
 * everything that depends on the tab, and must come after them because it reads m_card, m_grown
 * and m_means. Costs and gains come from the plan that CardRules makes from m_means. Confirming
 * sends a notification, and startUpgradeAnimation() later plays the result and asks for the screen
 * anew.
 */
#include "Consolidate/View/UpgradeSelectLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;
using Notify = ConsolidataNotifications;

namespace {

constexpr std::string_view kEvolutionSound = "410";
constexpr float kSlotGap = 20;
constexpr float kCountSeconds = 3;
// Falls just before the count ends at 3 s, when _reset() asks for the screen again.
constexpr float kSparkleAfter = 2.8f;

void showNumber(Label* label, std::int64_t number)
{
    label->setText(std::to_string(number));
}

} // namespace

Ref<UpgradeSelectLayer> UpgradeSelectLayer::create()
{
    return readLayout<UpgradeSelectLayer, CardLayer>(kLayout);
}

void UpgradeSelectLayer::bind(Binder& layout)
{
    bindMainCard(layout);
    bindCardTab(layout);
    bindSoulChipTab(layout);

    layout.member("lackLevelTip", m_lackLevelTip);
    layout.member("completeTips", m_completeTips);
    layout.member("silverNode", m_silverNode);
    layout.member("silverTxt", m_silver);
    layout.member("confirmButton", m_confirmButton);

    layout.selector("onMainCardClick",
                    [] { mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_SELECT_MAIN_CARD_TO_UPGRADE); });
    layout.selector("onFeteButtonClick", &UpgradeSelectLayer::_onFeteButtonClick);
    layout.selector("onCardTabClick", &UpgradeSelectLayer::_onCardTabClick);
    layout.selector("onSoulChipTabClick", &UpgradeSelectLayer::_onSoulChipTabClick);
    layout.selector("onConfirmUpgradeClick", &UpgradeSelectLayer::_onConfirmUpgradeClick);
    layout.selector("onBackCardClick", &UpgradeSelectLayer::goBack);
    layout.selector("onNavigationClick", &UpgradeSelectLayer::navigate);
}

void UpgradeSelectLayer::bindMainCard(Binder& layout)
{
    layout.member("mainCard", m_mainCard);
    layout.member("upgradeParticle", m_particles);
    layout.member("baseInfoNode", m_baseInfo);
    layout.member("nameTxt", m_name);
    layout.members("star{}", m_stars);
    layout.member("advanceTimeTxt", m_growth);
    layout.member("advanceChangeArrow", m_growthArrow);
    layout.member("nextAdvanceTimeTxt", m_nextGrowth);
    layout.member("maxLvTxt", m_maxLevel);
    layout.member("lvChangeArrow", m_levelArrow);
    layout.member("maxLvAddTxt", m_nextMaxLevel);
    m_stats.bind(layout, "Txt");
    m_gains.bind(layout, "AddTxt");
}

void UpgradeSelectLayer::bindCardTab(Binder& layout)
{
    layout.member("cardTabButton", m_cardTab);
    layout.member("materialTips", m_materialTips);
    layout.member("materialContainer", m_materialContainer);
    layout.members("material{}", m_slots);
    layout.members("use_tip_{}", m_useTips);
    layout.member("resCountLabel", m_cardsNeeded);
    layout.member("firstCardTipNode", m_firstCardTip);
    layout.member("mixSoulChripNode", m_mixNode);
    layout.member("mixConsumeScTxt", m_mixChips);
}

void UpgradeSelectLayer::bindSoulChipTab(Binder& layout)
{
    layout.member("soulChipTabButton", m_soulChipTab);
    layout.member("soulBubble", m_soulBubble);
    layout.member("scCountBubble", m_countBubble);
    layout.member("scCountBubbleLabel", m_bubbleCount);
    layout.member("elixirTxt", m_elixirTips);
    layout.member("soulTypeNode", m_soulTypeNode);
    layout.member("scBarBg", m_soulBarPlace);
    layout.member("scCountLabel", m_chipsNeeded);
    layout.member("scOwnLabel", m_chipsOwned);
    layout.member("consumeSoulChipLabel", m_chipsAtHand);
    layout.member("soulChipMaxLabel", m_chipsMissing);
    layout.member("advance_num", m_cardChips);
    layout.member("lackScTipNode", m_lackChipsTip);
}

void UpgradeSelectLayer::onLoaded()
{
    m_soulBubble->addFeatureKeys({FeatureKey::GrowthBySoulChips});
    // Kept still until an evolution restarts them.
    m_particles->stop();
    m_soulBar = Bar::createBar("", "UI/all_bg/card_upgrade_sc_condition_top.png");
    m_soulBarPlace->addChild(m_soulBar);
    // Lets the chip count be shown even before a card is chosen. setMainCardData() later replaces
    // all of m_means.
    m_means.ownedChips = proxy<GoodsProxy>().getSoulChipCount();
}

void UpgradeSelectLayer::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Growth);
}

void UpgradeSelectLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::UpgradeSelect);
}

void UpgradeSelectLayer::onExit()
{
    GameScreen::onExit();
    stopAllEffects();
}

// The card

void UpgradeSelectLayer::setMainCardData(const CardVO& mainCard)
{
    // Must run before setAfterUpData() and setMterialCards(), which both read m_card.
    m_card = mainCard;
    m_means = ConsolidataProxy::evolutionMeans(&mainCard);

    m_mainCard->setVisible(true);
    m_mainCard->setData(&mainCard);
    m_baseInfo->setVisible(true);
    m_name->setText(mainCard.m_name);
    m_name->setColor(CardResourceUtil::nameColor(mainCard));
    m_growth->setText(mainCard.m_growth > 0 ? CardResourceUtil::growthText(mainCard.m_growth) : "0");
    showNumber(m_maxLevel, mainCard.m_maxLevel);
    m_stats.show(CardRules::statsOf(mainCard));
}

void UpgradeSelectLayer::setAfterUpData(const CardVO& grown)
{
    m_grown = grown;
    for (int i = 0; i < std::ssize(m_stars); ++i) {
        m_stars[i]->setVisible(i < m_grown.m_star);
        // Only the stars that are gained blink: from 3 stars to 4, the one at index 3 does, while
        // the first three are merely shown.
        if (i >= m_card->m_star && i < m_grown.m_star)
            BlinkController::startBlink(m_stars[i]);
    }
}

void UpgradeSelectLayer::setMterialCards(const CardRules::Cards& materials)
{
    // The number of cards needed rises with each growth: a card at growth 2 needs 3, so three
    // slots show.
    const int needed = m_card->m_growth + 1;
    // Materials are drawn with the star of the card's base data, and with its present star only
    // where that data is absent.
    const int baseStar = m_card->m_cardInfo ? m_card->m_cardInfo->star : m_card->m_star;
    const float step = m_slots.front()->boundingBox().size.width + kSlotGap;
    for (int i = 0; i < std::ssize(m_slots); ++i) {
        CardLayer& slot = *m_slots[i];
        slot.setVisible(i < needed);
        if (i >= needed)
            continue;
        const bool isFilled = i < std::ssize(materials);
        // A slot without a material shows the main card itself, greyed below, to tell which card
        // is wanted.
        slot.setData(isFilled ? materials[i].get() : &*m_card);
        slot.setStar(baseStar);
        slot.setBorder(baseStar);
        slot.showOutLine();
        if (!isFilled)
            slot.setGray();
        // Centres the visible slots. With a width of 600, a step of 120 and 2 slots, they stand at
        // 300 - 60 = 240 and 360. The 2.f matters: whole division would turn the half step into 0
        // and push an even number of slots to the right.
        slot.setPositionX(m_materialContainer->contentSize().width / 2 + (i - (needed - 1) / 2.f) * step);
        m_useTips[i]->setPositionX(slot.position().x);
    }
}

// The tabs

EvolutionPlan UpgradeSelectLayer::plan() const
{
    // Made anew on each call, so it follows the current tab and m_means without being stored.
    return m_upgradeType == UPGRADE_TYPE_CARD ? CardRules::planWithCards(m_means)
                                              : CardRules::planWithSoulChips(m_means);
}

CardRules::Stats UpgradeSelectLayer::evolvedStats() const
{
    return CardRules::evolvedStats(CardRules::statsOf(*m_card), CardRules::statsOf(m_grown), m_means, plan());
}

void UpgradeSelectLayer::setUpgradeType(UpgradeType type)
{
    // While the numbers count up, a change of tab would overwrite them, so it is ignored.
    if (m_evolving)
        return;
    m_upgradeType = type;
    const bool withCards = type == UPGRADE_TYPE_CARD;
    // The button of the open tab is the disabled one, so it can't be chosen twice.
    m_cardTab->setEnabled(!withCards);
    m_soulChipTab->setEnabled(withCards);
    m_materialTips->setVisible(withCards && !m_card);
    m_elixirTips->setVisible(!withCards && !m_card);
    m_materialContainer->setVisible(withCards && canGrow());
    m_soulTypeNode->setVisible(!withCards && canGrow());
    m_silverNode->setVisible(canGrow());
    // These two come before the early return, because the tips, the confirm button and the bubble
    // must also be right when the card can't grow.
    checkConditioin();
    _refreshSCBubble();
    // What follows dereferences m_card, so canGrow() must not be true without a card.
    if (!canGrow())
        return hidePreview();
    showPreview();
    if (withCards)
        showCardCosts();
    else
        showSoulChipCosts();
}

void UpgradeSelectLayer::checkConditioin()
{
    // One material or one chip is enough here. Paying only a part is allowed, and the previews
    // below show what that part brings.
    const bool hasMeans = m_upgradeType == UPGRADE_TYPE_CARD ? m_means.materials > 0 : m_means.ownedChips > 0;
    // A card that can't grow counts as complete, while having no card shows no such tip.
    m_completeTips->setVisible(m_card && !canGrow());
    m_lackLevelTip->setVisible(canGrow() && !isAtMaxLevel());
    m_lackChipsTip->setVisible(isAtMaxLevel() && m_means.ownedChips == 0);
    // All three must hold: the card can grow, has reached its top level, and there is something to
    // pay with.
    m_confirmButton->setEnabled(canGrow() && isAtMaxLevel() && hasMeans);
}

void UpgradeSelectLayer::showPreview()
{
    // If the means don't complete the step, growth and top level stay those of the present card,
    // although the stats may already gain from the part paid.
    const CardVO& outcome = plan().completes ? m_grown : *m_card;
    m_nextGrowth->setText(CardResourceUtil::growthText(outcome.m_growth));
    m_nextGrowth->setVisible(outcome.m_growth > 0);
    m_growthArrow->setVisible(outcome.m_growth > 0);
    showNumber(m_nextMaxLevel, outcome.m_maxLevel);
    // With no materials there is nothing to promise on the card tab.
    if (m_upgradeType == UPGRADE_TYPE_CARD && m_means.materials == 0)
        m_gains.clear();
    else
        m_gains.showGains(CardRules::statsOf(*m_card), evolvedStats());
}

void UpgradeSelectLayer::hidePreview()
{
    for (Node* part : std::initializer_list<Node*>{m_growthArrow, m_nextGrowth, m_levelArrow, m_nextMaxLevel})
        part->setVisible(false);
    m_gains.clear();
}

void UpgradeSelectLayer::showCardCosts()
{
    const EvolutionPlan costs = plan();
    showNumber(m_cardsNeeded, m_card->m_growth + 1);
    m_firstCardTip->setVisible(m_card->m_growth == 0);
    // Marks as many slots as the plan would use, which may be fewer than the slots shown.
    for (int i = 0; i < std::ssize(m_useTips); ++i)
        m_useTips[i]->setVisible(i < costs.materials);
    // Chips appear on the card tab only when the plan needs them besides the cards.
    m_mixNode->setVisible(costs.chipsNeeded > 0);
    showCost(m_mixChips, costs.chipsNeeded, costs.completes);
    // A negative price is shown as 0.
    showNumber(m_silver, std::max(ConsolidataProxy::getUpgradeSilver(&*m_card), 0));
}

void UpgradeSelectLayer::showSoulChipCosts()
{
    showNumber(m_chipsNeeded, m_means.cost);
    showNumber(m_cardChips, m_means.cardChips);
    showNumber(m_chipsMissing, m_means.chipsMissing());
    showCost(m_chipsAtHand, m_means.ownedChips, m_means.ownedChips > 0);

    // The silver goes by the part of the price that the player can pay.
    const auto paidPartOf = [this](std::int64_t whole) {
        // With a cost of 40 and 10 chips owned, the bar gets 100 * 10 / 40 = 25, and a silver
        // price of 2000 becomes 500. Owning 60 counts as 40, so the bar stops at 100. Multiplying
        // first keeps the fraction from being cut to 0, and a cost of 0 gives 0 instead of a
        // division by it.
        return m_means.cost > 0 ? whole * std::min(m_means.ownedChips, m_means.cost) / m_means.cost : 0;
    };
    m_soulBar->setValue(paidPartOf(100));
    showNumber(m_silver, paidPartOf(ConsolidataProxy::getUpgradeSilver(&*m_card)));
}

void UpgradeSelectLayer::_refreshSCBubble()
{
    // The bubble appears only on the card tab, and only while a card below its top level is chosen
    // and chips are owned. The two counts below are refreshed whether it shows or not.
    m_countBubble->setVisible(FeatureUnlockCheck::featureCleared(FeatureKey::GrowthBySoulChips) &&
                              m_means.ownedChips > 0 && m_card && !isAtMaxLevel() &&
                              m_upgradeType == UPGRADE_TYPE_CARD);
    showNumber(m_bubbleCount, m_means.ownedChips);
    showNumber(m_chipsOwned, m_means.ownedChips);
}

void UpgradeSelectLayer::_onSoulChipTabClick()
{
    constexpr auto feature = FeatureKey::GrowthBySoulChips;
    // A locked feature leaves the tab as it is and tells the player which level opens it.
    if (FeatureUnlockCheck::checkUnlockIn(feature)) {
        setUpgradeType(UPGRADE_TYPE_SOUL_CHIP);
        FeatureUnlockCheck::instance().clearNewFeature(feature);
    } else {
        FeatureUnlockCheck::tellUnlockLevel(feature);
    }
}

// Evolving and leaving

void UpgradeSelectLayer::_onFeteButtonClick()
{
    mvc::send(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_FETE);
}

void UpgradeSelectLayer::_onConfirmUpgradeClick()
{
    if (!m_card)
        return;
    // Opening the navigation bar forgets the selection, but the player may have closed it again.
    proxy<ConsolidataProxy>().m_selectedCard = proxy<PlayerProxy>().getCardVO(m_card->m_cardId);
    // The open tab decides which kind of evolution is asked for. Nothing is animated yet: that
    // waits for startUpgradeAnimation().
    mvc::send(ModuleNames::CONSOLIDATA, Notify::UPGRADE_CLICK,
              m_upgradeType == UPGRADE_TYPE_CARD ? qv_proto::EVOLUTION_BY_CARDS : qv_proto::EVOLUTION_BY_SOUL_CHIPS);
    reportGuidedTouch();
}

void UpgradeSelectLayer::startUpgradeAnimation()
{
    const Ref<CardVO> evolved = proxy<ConsolidataProxy>().m_selectedCard;
    // The exchange stands last, so m_evolving is set only if the evolved card is the one on show.
    // A second call during the animation stops here too.
    if (!m_card || !evolved || evolved->m_cardId != m_card->m_cardId || std::exchange(m_evolving, true))
        return;
    playSound(kEvolutionSound);
    m_particles->restart();
    // Prevents another confirmation while the animation runs.
    m_confirmButton->setEnabled(false);
    hidePreview();
    _playUpgrade(*evolved);
    after(kSparkleAfter, [this] { _onUpgradeAnimationCompleted(); });
    // The sparkle at 2.8 s comes before this, since _reset() asks for the screen to be shown anew.
    after(kCountSeconds, [this] { _reset(); });
}

void UpgradeSelectLayer::_playUpgrade(const CardVO& evolved)
{
    // m_card still holds the values from before the evolution, so the numbers run from the old
    // ones to the new.
    m_stats.count(CardRules::statsOf(*m_card), CardRules::statsOf(evolved), kCountSeconds);
    CardLabels::count(m_maxLevel, m_card->m_maxLevel, evolved.m_maxLevel, kCountSeconds);
    // Read again from the evolved card, so that the chip counts show what is left after paying.
    m_means = ConsolidataProxy::evolutionMeans(&evolved);
    showNumber(m_chipsOwned, m_means.ownedChips);
    if (m_upgradeType == UPGRADE_TYPE_SOUL_CHIP)
        showSoulChipCosts();
}

void UpgradeSelectLayer::_reset()
{
    // The flag is true if soul chips were used, so the tab in use is passed along.
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_UPGRADE_SELECT, m_upgradeType == UPGRADE_TYPE_SOUL_CHIP);
}

void UpgradeSelectLayer::goBack()
{
    // The exchange uses up the request to return to the item list, so it works once. On that path
    // the page stack is not popped and leaveScreen() is not called.
    if (std::exchange(proxy<GoodsProxy>().m_needBack, false))
        return mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST);
    proxy<ConsolidataProxy>().leaveScreen();
    PageStackManager::instance().popPage();
    reportGuidedTouch();
}

void UpgradeSelectLayer::navigate()
{
    // leaveScreen() must come before the navigation opens. It may forget the selected card, which
    // is why _onConfirmUpgradeClick() looks the card up again.
    proxy<ConsolidataProxy>().leaveScreen();
    GameScreen::navigate();
}
