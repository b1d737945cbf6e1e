/*
 * Takes an order for a sweep and follows it to its end, as a small state machine over the sweep
 * data in QuestProxy. The slider and the lottery boxes make up the order; onBeginClick checks it,
 * sends it and enters it in the model, and showRunning then reads the model back to pick the
 * state. While a sweep runs, tick counts the model down and redraws the clock. No field holds the
 * state itself: the mask's visibility tells whether a sweep is on show, so setUIState must run
 * before anything that asks isMasked.
 */
#include "Quest/View/SweepsLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/LocalTime.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/SweepsResultView.h"
#include "System/Model/VIPProxy.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

constexpr int kMaskPriority = -9;
constexpr int kUsualRounds = 6;
constexpr float kTickSeconds = 0.5f;
constexpr int kMostDots = 3;
constexpr float kWordGap = 8;

PlayerVO& player()
{
    return proxy<PlayerProxy>().player();
}

// Charges for each round still to come, so the price falls as rounds finish and has to be worked
// out again whenever it is shown or paid.
int speedUpPrice()
{
    return proxy<QuestProxy>().sweepRoundsLeft() * Sweep::kSpeedUpPrice;
}

} // namespace

void SweepsLayer::bind(Binder& layout)
{
    layout.member("energyCountLayer", m_energy);
    layout.member("levelNameLabel", m_levelNameLabel);
    m_grade.bind(layout);
    layout.member("explainNode", m_explainNode);
    layout.member("scrollBar", m_scrollBar);

    layout.member("roundSlider", m_slider);
    layout.member("numLabel", m_numLabel);
    layout.member("numWordLabel", m_numWordLabel);
    layout.member("useEnergyLabel", m_useEnergyLabel);
    layout.member("totalWord", m_totalWord);
    layout.member("totalTimeLabel", m_totalTimeLabel);
    // The places are indexed by the lottery type, and onLoaded puts the box for a type at the same
    // index, so a place bound to the wrong index would order the wrong lottery.
    layout.member("freeBoxPos", m_boxPlaces[Sweep::kFree]);
    layout.member("stoneBoxPos", m_boxPlaces[Sweep::kStone]);
    layout.member("goldBoxPos", m_boxPlaces[Sweep::kGold]);
    layout.member("stoneNumLabel", m_stoneNumLabel);
    layout.member("goldNumLabel", m_goldNumLabel);
    layout.selector("onNumAddClick", [this] { addRounds(1); });
    layout.selector("onNumSubClick", [this] { addRounds(-1); });

    layout.member("mask", m_mask);
    layout.member("sweepingWord", m_sweepingWord);
    layout.member("countDownTime", m_countDownTime);
    layout.member("speedUpPrice", m_speedUpPrice);
    layout.member("speedUpBtn", m_speedUpBtn);
    layout.member("beginBtn", m_beginBtn);
    layout.member("stopBtn", m_stopBtn);
    layout.selector("onSpeedUpClick", &SweepsLayer::onSpeedUpClick);
    layout.selector("onBeginClick", &SweepsLayer::onBeginClick);
    layout.selector("onStopClick", &SweepsLayer::onStopClick);
    layout.selector("onHomeClick", &SweepsLayer::goBack);
    layout.selector("onChangeClick", &SweepsLayer::navigate);
}

// Needs the nodes that bind has filled in. The result table takes the place of the explanation and
// shares its parent, because initTable copies a position that is given in that parent's
// coordinates.
void SweepsLayer::onLoaded()
{
    m_results = make<SweepsResultView>();
    m_results->initTable(*m_explainNode, m_scrollBar);
    m_explainNode->parent()->addChild(m_results);

    for (int type = 0; type < Sweep::kLotteryCount; ++type) {
        const auto box = CheckBox::create("allinternal/common/DGG_UnChecked.png", "allinternal/common/DGG_Checked.png");
        // The handler ignores the box's new state, so a tap on the box that is ticked already
        // ticks it again and one choice always stands.
        box->setChangeHandler(this, [this, type](bool) { setLotteryType(type); });
        box->setTouchPriority(Control::kDefaultTouchPriority);
        box->setPosition(m_boxPlaces[type]->contentSize().center());
        m_boxPlaces[type]->addChild(box);
        m_boxes[type] = box;
    }
    m_slider->valueChanged.connect(this, &SweepsLayer::onRoundsChanged);
    m_energy->completed.connect(this, &SweepsLayer::widenSlider);
    // One step away from the mask's own priority, so that the button is asked before the mask,
    // which would otherwise claim the touch.
    m_speedUpBtn->setTouchPriority(kMaskPriority - 1);
    enableTouches(kMaskPriority);
}

// Starts from Idle and then lets a sweep in the model override it, so a screen opened in the
// middle of a sweep comes up masked. The full report is asked for because rounds may have ended
// while the screen was closed; until it comes, showRunning makes do with what the model holds.
void SweepsLayer::onEnter()
{
    GameScreen::onEnter();
    setUIState(SweepsUIState::Idle);
    _updateSlider();
    setLotteryType(m_type);
    proxy<HintProxy>().updateHint(kStopHint, 0);
    if (proxy<QuestProxy>().m_isSweeping) {
        Sweep::requestFullReport();
        showRunning();
    }
}

// Results of a sweep that has ended are dropped on leaving, so the next visit starts with an empty
// list. Those of a running sweep stay, as onEnter shows them again.
void SweepsLayer::onExit()
{
    if (auto& quest = proxy<QuestProxy>(); !quest.m_isSweeping)
        quest.m_sweepResults.clear();
    GameScreen::onExit();
}

// Claims touches on the mask alone, and just while it is visible, which keeps the order beneath it
// from being changed during a sweep.
bool SweepsLayer::onTouchBegan(Touch& touch)
{
    return isMasked() && m_mask->containsWorldPoint(touch.location());
}

// During a sweep, going back does the same as the change button; otherwise it returns to the list
// of quests.
void SweepsLayer::goBack()
{
    if (proxy<QuestProxy>().m_isSweeping)
        navigate();
    else
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
}

// An id without a row is still stored, but the labels keep their former text. onBeginClick looks
// the row up again for that reason, and sends nothing if there is none.
void SweepsLayer::setLevelID(int level)
{
    m_levelId = level;
    if (const auto* plot = configRow<qv_res::Plot>(level)) {
        m_levelNameLabel->setText(ombrel_kbr::textOf(plot->name));
        m_grade.show(plot->difficulty);
        _updateUseStoneAndGold();
    }
}

// During a sweep the slider stands for the rounds left, not for a choice, so only the energy
// display is refreshed then.
void SweepsLayer::refreshEnergy()
{
    if (!proxy<QuestProxy>().m_isSweeping)
        widenSlider();
    m_energy->refreshEnergy();
}

void SweepsLayer::setLotteryType(int type)
{
    if (type < 0 || type >= Sweep::kLotteryCount)
        return;
    m_type = static_cast<Sweep::Lottery>(type);
    for (const auto& box : m_boxes)
        box->setSelected(box == m_boxes[type]);
}

// Derives every visibility from the state, so callers need not undo the previous one. The results
// show in RunningWithResults and Finished, the mask in Running and RunningWithResults; Finished
// therefore shows the results together with the begin button. The tick is scheduled for the two
// running states only.
void SweepsLayer::setUIState(SweepsUIState state)
{
    using enum SweepsUIState;
    const bool isRunning = state == Running || state == RunningWithResults;
    const bool hasResults = state == RunningWithResults || state == Finished;
    m_mask->setVisible(isRunning);
    m_stopBtn->setVisible(isRunning);
    for (Node* node : std::initializer_list<Node*>{m_beginBtn, m_totalWord, m_totalTimeLabel})
        node->setVisible(!isRunning);
    m_sweepingWord->setVisible(state == Running);
    m_explainNode->setVisible(!hasResults);
    m_results->setVisible(hasResults);
    m_scrollBar->setVisible(hasResults);
    if (isRunning)
        schedule(&SweepsLayer::tick, kTickSeconds);
    else
        unschedule(&SweepsLayer::tick);
}

// The state must be set before updateRemainTime, which reads the visibility of the mask and of the
// results to decide whether the sweeping word shows.
void SweepsLayer::showRunning()
{
    m_results->refreshUI();
    setUIState(proxy<QuestProxy>().m_sweepResults.empty() ? SweepsUIState::Running : SweepsUIState::RunningWithResults);
    m_speedUpPrice->setText(std::to_string(speedUpPrice()));
    updateRemainTime();
}

// With no rounds left the list stays open without the mask. The slider is set last in both cases:
// to the rounds left while the model is sweeping, or back to the usual number for a new order.
void SweepsLayer::showResultTable(int roundsLeft)
{
    if (roundsLeft > 0) {
        showRunning();
    } else {
        m_results->refreshUI();
        setUIState(SweepsUIState::Finished);
    }
    _updateSlider();
    m_energy->refreshEnergy();
}

// The mask is read before setUIState changes it, so a running sweep keeps its mask and its tick
// when the list is hidden.
void SweepsLayer::hideResultTable()
{
    setUIState(isMasked() ? SweepsUIState::Running : SweepsUIState::Idle);
}

void SweepsLayer::stopSweeps()
{
    setUIState(SweepsUIState::Idle);
    refreshEnergy();
    NetRequest::sendHaveSeenCleanUpFinalResultReq();
}

void SweepsLayer::tick()
{
    proxy<QuestProxy>().countSweepDown();
    updateRemainTime();
    // Runs through 0, 1, 2, 3 and back to 0, since (3 + 1) % 4 is 0; the word thus grows by a dot
    // each half second and then starts afresh.
    m_dots = (m_dots + 1) % (kMostDots + 1);
    std::string text = tr("sweeping", "sweepsWord") + " ";
    for (int dot = 0; dot < m_dots; ++dot)
        text += tr("sweeping_dot", "sweepsWord");
    m_sweepingWord->setText(text);
}

void SweepsLayer::updateRemainTime()
{
    const std::int64_t seconds = proxy<QuestProxy>().g_remainSweepTime;
    m_countDownTime->setText(seconds > 0 ? hoursText(seconds) : "00:00:00");
    m_sweepingWord->setVisible(seconds > 0 && isMasked() && !m_results->isVisible());
}

int SweepsLayer::rounds() const
{
    return static_cast<int>(std::lround(m_slider->value()));
}

void SweepsLayer::addRounds(int step)
{
    m_slider->setValue(float(rounds() + step));
}

// The range runs from 1 to the rounds that the energy pays for, at most kMostRounds. With energy
// for 4 rounds it is 1 to 4, and the usual 6 lies beyond its end; with energy for none it is 0 to
// 0 and the slider is disabled. The range is set before the value, so that the value meets the new
// bounds.
void SweepsLayer::_updateSlider()
{
    const auto& quest = proxy<QuestProxy>();
    const int most = std::clamp(player().m_energy / Sweep::kEnergy, 0, Sweep::kMostRounds);
    m_slider->setEnabled(most > 0);
    m_slider->setRange(float(std::min(most, 1)), float(most));
    m_slider->setValue(float(quest.m_isSweeping && quest.m_sweepTotal > 0 ? quest.sweepRoundsLeft() : kUsualRounds));
}

/// Energy that comes back or is bought changes how many rounds can be chosen, not how many the player chose.
void SweepsLayer::widenSlider()
{
    // Both are read first because _updateSlider overwrites them. If the player chose 3 and the
    // energy now pays for 8, _updateSlider sets 6 and the 3 is put back. A slider that was
    // disabled held no choice, so the usual number stands.
    const bool hadChoice = m_slider->isEnabled() && !proxy<QuestProxy>().m_isSweeping;
    const int chosen = rounds();
    _updateSlider();
    if (hadChoice && m_slider->isEnabled())
        m_slider->setValue(float(chosen));
}

// Keeps all figures of the order in step with the slider. The word is placed after the number's
// text is set, since its position follows from the width of that text.
void SweepsLayer::onRoundsChanged()
{
    m_numLabel->setText(std::to_string(rounds()));
    m_numWordLabel->setText(tr(rounds() == 1 ? "round" : "rounds", "sweepsWord"));
    m_numWordLabel->setPositionX(m_numLabel->boundingBox().maxX() + kWordGap);
    m_useEnergyLabel->setText(std::to_string(rounds() * Sweep::kEnergy));
    _updateUseStoneAndGold();
    _showTotalTime(rounds());
}

void SweepsLayer::_updateUseStoneAndGold()
{
    if (const auto* plot = configRow<qv_res::Plot>(m_levelId)) {
        const auto show = [this](Label* label, int moneyType, std::int64_t perRound) {
            showCost(label, perRound * rounds(), Purse::canAfford(moneyType, perRound * rounds()), colors::White);
        };
        show(m_stoneNumLabel, qv_proto::MONEY_STONE, plot->useStone);
        show(m_goldNumLabel, qv_proto::MONEY_GOLD, plot->useGold);
    }
}

void SweepsLayer::_showTotalTime(int rounds)
{
    m_totalTimeLabel->setText(CountDownHelper::getCHTime(rounds * Sweep::kSeconds));
}

// The first lack found is the one reported, energy before money and money before a full card bag.
// Energy is checked for a single round, as the slider's range limits the rest. The products are
// taken in 64 bits, so a large order can't overflow an int.
int SweepsLayer::lackForOrder() const
{
    if (player().m_energy < Sweep::kEnergy)
        return ErrorRow::kNoEnergy;
    if (m_type == Sweep::kStone &&
        !Purse::canAfford(qv_proto::MONEY_STONE, std::int64_t{rounds()} * Sweep::kStonePrice))
        return ErrorRow::kNoStone;
    if (m_type == Sweep::kGold && !Purse::canAfford(qv_proto::MONEY_GOLD, std::int64_t{rounds()} * Sweep::kGoldPrice))
        return ErrorRow::kNoGold;
    return proxy<PlayerProxy>().isCardBagFull() ? ErrorRow::kCardBagFull : 0;
}

void SweepsLayer::onBeginClick()
{
    if (const int lack = lackForOrder()) {
        floatErrorText(lack);
        if (lack == ErrorRow::kNoEnergy)
            mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_ENERGY, true);
        return;
    }
    if (!configRow<qv_res::Plot>(m_levelId))
        return;
    // The rounds travel as one byte, so kMostRounds must not go above 255. If the request isn't
    // sent, the model is left as it was and the screen stays on the order.
    if (!NetRequest::sendCleanUpReq(m_levelId, static_cast<std::uint8_t>(rounds()), m_type))
        return;
    // The model has to know of the order before showRunning reads the results and the rounds left
    // from it.
    proxy<QuestProxy>().orderSweep(rounds());
    showRunning();
    m_energy->refreshEnergy();
}

// Lifts the mask and ends the tick at once, without waiting for a reply.
void SweepsLayer::onStopClick()
{
    NetRequest::sendStopCleanUpReq();
    setUIState(SweepsUIState::Idle);
}

// Without the VIP level that opens the speed-up, the question offers a payment instead and names
// the sum still missing: a level that takes 500, with 120 paid so far, gives 380.
void SweepsLayer::onSpeedUpClick()
{
    const auto& vip = proxy<VIPProxy>();
    if (vip.isSweepSpeedOpen())
        return askYesNo(tr("isSpeedUp", "sweepsWord", m_speedUpPrice->text()), this, &SweepsLayer::speedUp);
    const int level = VIPProxy::getSweepSpeedOpenLvl();
    const std::int64_t unpaid = std::int64_t{VIPProxy::getVIPLevelPayCount(level)} - vip.m_payTotal;
    askYesNo(tr("needCharge", "sweepsWord", level, unpaid), this, [] { PlatformAPI::instance().pay(); });
}

// The price is computed anew, since rounds may have finished while the question was open. The cost
// is noted in the model before the request goes out.
void SweepsLayer::speedUp()
{
    if (!Purse::checkAffordable(qv_proto::MONEY_GOLD, speedUpPrice()))
        return;
    proxy<QuestProxy>().m_sweepBoostCost = speedUpPrice();
    NetRequest::sendCleanUpBoostReq();
}
