/*
 * Shows the summon tabs, with their prices, purses and free draws. The open tab is not kept here
 * but in SummonMediator's m_lotteryType, which openTab sets before it brings the labels and the
 * free draw up to date. The table kTabs ties each summon type to its widgets and its panel, and
 * loops over it serve all the tabs. On entering after a Land summon, a gain of sky pearls is
 * played as an animation, after which the purse counts up. SummonAlertLayer is a separate dialog
 * that shows two amounts and emits the answer.
 */
#include "Consolidate/View/SummonLayer.h"

#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/LocalTime.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/SummonMediator.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

struct TabInfo {
    LotteryType type;
    FeatureKey feature;
    // The tag of the child that openTab shows for this tab while it hides the others.
    int panelTag;
    // Names in the layout, which bind matches with the members of the same entry in m_tabs.
    const char *button, *purse, *price, *pearls, *draws;
};

// The order matters: a tab's index is used for kTabs and m_tabs alike, and tabOf derives it from
// the number of the type.
constexpr std::array<TabInfo, 3> kTabs{{
    {LotteryType::Spirit, FeatureKey::SpiritSummon, 1000, "humanBtn", "humanLabel", "lingzhuPrice", "lingzhuNum",
     "lingzhuRemainTime"},
    {LotteryType::Land, FeatureKey::LandSummon, 2000, "earthBtn", "earthLabel", "dizhuPrice", "dizhuRemain",
     "dizhuRemainTime"},
    {LotteryType::Sky, FeatureKey::SkySummon, 3000, "skyBtn", "skyLabel", "tianzhuPrice", "tianzhuNum",
     "tianzhuRemainTime"},
}};
constexpr int kCardTotalTag = 1002;
constexpr float kSkyCountSeconds = 1.5f;

// Types are numbered from 1 and tabs from 0. None has no tab, which is why onEnter replaces it
// before opening one.
constexpr int tabOf(LotteryType type)
{
    return static_cast<int>(type) - 1;
}

int pearlsHeld(LotteryType type)
{
    return proxy<GoodsProxy>().getGoodsCountByID(pearlOf(type));
}

int skyPearlsBeforeGain()
{
    // Subtracts in 64 bits so that it cannot overflow, and never goes below 0: with 12 held and a
    // gain of 5 it gives 7, with 3 held and the same gain 0.
    return std::max(saturate(std::int64_t{pearlsHeld(LotteryType::Sky)} - proxy<ConsolidataProxy>().m_skyPearlGain), 0);
}

/// 0 if a free draw is due now; nothing for a summon that is never free.
std::optional<int> secondsToFreeDraw(LotteryType type)
{
    const auto& model = proxy<ConsolidataProxy>();
    // While free draws remain, the wait is their cooldown; once they are used up, it lasts until
    // midnight by the server's clock.
    if (type == LotteryType::Spirit)
        return model.m_spiritFreeRemain > 0 ? model.getSpiritFreeSummonCD()
                                            : secondsUntilMidnight(Global::serverTime());
    if (type == LotteryType::Land)
        return model.getLandFreeSummonCD();
    return std::nullopt;
}

} // namespace

SummonLayer::SummonLayer() = default;
SummonLayer::~SummonLayer() = default;

void SummonLayer::bind(Binder& layout)
{
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        layout.member(kTabs[i].button, m_tabs[i].button);
        layout.member(kTabs[i].purse, m_tabs[i].purse);
        layout.member(kTabs[i].price, m_tabs[i].price);
        layout.member(kTabs[i].pearls, m_tabs[i].pearls);
        layout.member(kTabs[i].draws, m_tabs[i].draws);
    }
    layout.member("tabNode", m_tabNode);
    layout.member("stoneNum", m_gold);
    layout.member("skyAmNode", m_skyAmNode);
    layout.member("freeSummonButton", m_freeButton);
    layout.member("freeCountDownNode", m_freeCountDownNode);
    layout.member("freeCountDownLabel", m_freeCountDownLabel);
    layout.member("freeTips", m_freeTips);
    layout.member("spiritFreeRemainCountLabel", m_freeRemainLabel);
    layout.member("buddleSpriteFree", m_spiritHint);
    layout.member("buddleLandFree", m_landHint);
    bindTitleBar(layout);
    layout.selector("onSummonOnceClick", [this] { draw(1); });
    layout.selector("onSummonNineClick", [this] { draw(SummonMediator::kManyDraws); });
    // Free draws go straight to the mediator and do not pass through draw, so no guided touch is
    // reported here.
    layout.selector("onFreeSummonClick", [] { mediator<SummonMediator>().drawFree(); });
    layout.selector("onSkyAmCompleted", &SummonLayer::onSkyAmCompleted);
}

void SummonLayer::onLoaded()
{
    m_spiritHint->m_displayMode = m_landHint->m_displayMode = HintBubble::DisplayMode::Dot;
    m_spiritHint->addHintKeys({"callCardSpriteFree"});
    m_landHint->addHintKeys({"callCardLandFree"});
    m_tabControl = TabControl::create(m_tabNode, this, &SummonLayer::_onTabClick);
    addChild(m_tabControl, m_tabNode->zOrder());
    // Starts out with no time; updateFreeSummon sets the real wait and starts it.
    m_countDown = CountDownHelper::create(0, m_freeCountDownLabel);
}

void SummonLayer::onEnter()
{
    GameScreen::onEnter();
    const auto& player = proxy<PlayerProxy>();
    if (auto* total = childByTag<Label>(kCardTotalTag))
        total->setText(fmt::format("{}/{}", player.cards().size(), player.m_cardBagCapacity));
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        m_tabs[i].purse->setText(std::to_string(pearlsHeld(kTabs[i].type)));
        FeatureUnlockCheck::instance().regUnlockCheck(kTabs[i].feature, m_tabs[i].button);
    }

    // m_page may hold the id of a pearl. If it does, that pearl's tab opens, and neither the
    // request nor the sky animation below takes place.
    const auto asked = std::ranges::find(kTabs, m_page, [](const TabInfo& tab) { return pearlOf(tab.type); });
    if (asked != kTabs.end())
        return openTab(asked->type);

    NetRequest::sendLotteryConfigReq();
    // Read before openTab overwrites it, since the check for Land below needs the type of the last
    // visit.
    const LotteryType last = mediator<SummonMediator>().m_lotteryType;
    openTab(last == LotteryType::None ? LotteryType::Spirit : last);
    if (last == LotteryType::Land)
        _checkGetSky();
}

void SummonLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Summon);
}

void SummonLayer::onExit()
{
    GameScreen::onExit();
    // Ended so that the countdown does not call back into a screen that has left the stage.
    m_countDown->end();
    // Cleared only if it still points here; another summon screen may already have taken its
    // place.
    if (auto& known = mediator<SummonMediator>().m_summonLayer; known.get() == this)
        known = nullptr;
    for (const TabInfo& tab : kTabs)
        FeatureUnlockCheck::instance().unregUnlockCheck(tab.feature);
}

// at throws for an index without a tab, so the plain access after it is within range. A locked tab
// leaves m_lotteryType alone, and that is how the former tab can be selected again.
void SummonLayer::_onTabClick(int index)
{
    // Selecting a tab enables all others, locked or not.
    if (FeatureUnlockCheck::checkUnlockIn(kTabs.at(index).feature))
        openTab(kTabs[index].type);
    else
        m_tabControl->select(tabOf(mediator<SummonMediator>().m_lotteryType));
}

void SummonLayer::openTab(LotteryType type)
{
    // Comes first, because updateFreeSummon and the mediator's draws go by this value.
    mediator<SummonMediator>().m_lotteryType = type;
    m_tabControl->select(tabOf(type));
    for (const TabInfo& tab : kTabs)
        if (Node* panel = childByTag(tab.panelTag))
            panel->setVisible(tab.type == type);
    updatePriceAndRemain();
    updateFreeSummon();
    proxy<CinematicProxy>().updateVarable("lotteryType", std::to_string(static_cast<int>(type)));
    reportGuidedTouch();
}

void SummonLayer::updatePriceAndRemain()
{
    const std::int64_t gold = proxy<PlayerProxy>().player().m_gold;
    m_gold->setText(std::to_string(gold));
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const LotteryType type = kTabs[i].type;
        const int cost = mediator<SummonMediator>().costOf(type);
        // For Land, gold counts one for one beside the pearls: 30 pearls and 500 gold at a cost of
        // 100 give 530 / 100 = 5 draws. Another type with the same 30 pearls gives 0. The sum is
        // made in 64 bits, so two large amounts do not overflow.
        const std::int64_t means = std::int64_t{pearlsHeld(type)} + (type == LotteryType::Land ? saturate(gold) : 0);
        m_tabs[i].price->setText(std::to_string(cost));
        m_tabs[i].pearls->setText(std::to_string(pearlsHeld(type)));
        // A cost of 0 or less shows a dash, which also avoids dividing by zero.
        m_tabs[i].draws->setText(cost > 0 ? std::to_string(means / cost) : "-");
    }
}

void SummonLayer::updateFreeSummon()
{
    const LotteryType type = mediator<SummonMediator>().m_lotteryType;
    const std::optional<int> wait = secondsToFreeDraw(type);
    // An empty optional is neither equal to 0 nor greater than it, so a summon that is never free
    // hides the button, the countdown and the tips without a case of its own.
    const bool isDue = wait == 0, isWaiting = wait > 0;
    const bool showsRemain = isDue && type == LotteryType::Spirit;

    m_freeButton->setVisible(isDue);
    // Needed in both states: for the countdown while waiting, and for the number of free draws
    // left when a Spirit draw is due.
    m_freeCountDownNode->setVisible(isWaiting || showsRemain);
    m_freeCountDownLabel->setVisible(isWaiting);
    m_freeTips->setVisible(isWaiting);
    m_freeRemainLabel->setVisible(showsRemain);
    if (showsRemain)
        m_freeRemainLabel->setText(tr("spiritRemainTips", "summon", proxy<ConsolidataProxy>().m_spiritFreeRemain));

    // An earlier countdown may still be running, perhaps for another tab. It is ended even if no
    // new one starts.
    m_countDown->end();
    if (isWaiting) {
        m_countDown->setTime(*wait);
        m_countDown->start(this, &SummonLayer::_onCountDownComplete);
    }
}

void SummonLayer::_onCountDownComplete()
{
    // Works everything out anew instead of just showing the button, as the wait may by now be a
    // different one.
    updateFreeSummon();
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_FREE_SUMMON_STATUS);
}

void SummonLayer::draw(int count)
{
    // The touch is reported only if the mediator accepted the draw.
    if (mediator<SummonMediator>().draw(count))
        reportGuidedTouch();
}

void SummonLayer::_checkGetSky()
{
    if (proxy<ConsolidataProxy>().m_skyPearlGain == 0)
        return;
    // Puts the purse back to what it held before the gain, so that it can count up later: with 12
    // held and a gain of 5 it shows 7 during the animation.
    m_tabs[tabOf(LotteryType::Sky)].purse->setText(std::to_string(skyPearlsBeforeGain()));
    m_skyAmNode->setVisible(true);
    playTimeline(this, "skyAm");
}

void SummonLayer::onSkyAmCompleted()
{
    m_skyAmNode->setVisible(false);
    // Counts from the same earlier number to the present one, 7 to 12 in that example.
    // m_skyPearlGain must therefore keep its value until the animation is over.
    CardLabels::count(m_tabs[tabOf(LotteryType::Sky)].purse, skyPearlsBeforeGain(), pearlsHeld(LotteryType::Sky),
                      kSkyCountSeconds);
}

void SummonLayer::goBack()
{
    // The gain has had its showing; left as it is, it would be played again on a later visit.
    proxy<ConsolidataProxy>().m_skyPearlGain = 0;
    // Reading the flag also resets it, so it leads back to the item list once and later returns go
    // home.
    if (std::exchange(proxy<GoodsProxy>().m_needBack, false))
        return mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST);
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    reportGuidedTouch();
}

void SummonLayer::navigate()
{
    proxy<ConsolidataProxy>().m_skyPearlGain = 0;
    GameScreen::navigate();
    reportGuidedTouch();
}

void SummonAlertLayer::bind(Binder& layout)
{
    layout.member("earthNum", m_earthNum);
    layout.member("goldNum", m_goldNum);
    layout.selector("onOKClick", [this] { answer(MB_BUTTON_YES); });
    layout.selector("onCancelClick", [this] { answer(MB_BUTTON_NO); });
}

// Writes straight to the labels, so the layout must have been bound before.
void SummonAlertLayer::setConsume(int have, int lack)
{
    m_earthNum->setText(std::to_string(have));
    m_goldNum->setText(std::to_string(lack));
}

void SummonAlertLayer::answer(MessageBoxButton button)
{
    // Emitted before close, so that listeners get the answer while the dialog is still open.
    m_buttonSignal.emit(button);
    close();
}
