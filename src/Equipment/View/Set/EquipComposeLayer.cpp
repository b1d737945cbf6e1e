/*
 * Lets the player raise a piece of equipment to a level picked on a slider, paid in stone, and
 * plays the rise afterwards. setEquipData copies the piece, and _checkState picks the state that
 * decides which controls work. In the ready state the slider leads to _valueChanged, which prices
 * and previews the chosen level. doComposeAnimation needs the proxy to hold the upgraded piece
 * while m_equip is still the old copy, because it animates from one to the other; when it ends,
 * the new piece is loaded and the state is worked out again.
 */
#include "Equipment/View/Set/EquipComposeLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardLabels.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/widget/Button.h"
#include "engine/widget/Slider.h"
#include "net/service/NetRequest.h"

using namespace engine;
using State = EquipComposeState;

namespace {

constexpr auto kTexts = "Equip";
constexpr const char* kBarImage = "UI/equip/equip_compose_pro_light.png";
constexpr int kBarZ = 100, kMaxFlagZ = 101;
constexpr float kBarStepSeconds = .3f;
constexpr float kLevelUpSeconds = 3, kSingleStepSeconds = 1;
constexpr float kGlowFadeSeconds = .5f, kGlowOverlapSeconds = 1.5f, kComposeAmSeconds = 2.5f;
constexpr int kGlowOpacity = 180;
constexpr float kPropertyEaseRate = .5f;

const PlayerVO& player()
{
    return proxy<PlayerProxy>().player();
}

// Nothing for 0 or less, "+3" for 3, and "MAX" from kMaxGrow on.
std::string growMark(int grow)
{
    if (grow <= 0)
        return "";
    return grow < EquipVO::kMaxGrow ? fmt::format("+{}", grow) : "MAX";
}

/// Whether the player's stone, read as unsigned as the server counts it, pays for `cost`.
bool canPay(std::int64_t cost)
{
    // A cost of 0 passes, and a negative one turns into a huge number. The callers that spend or
    // preview therefore test for a price above 0 themselves.
    return static_cast<std::uint64_t>(player().m_stone) >= static_cast<std::uint64_t>(cost);
}

} // namespace

// The picture

void EquipComposeItemLayer::bind(Binder& layout)
{
    layout.member("equipIcon", m_equipIcon);
    layout.member("particle", m_particle);
    // Called from the layout's timeline, which ends the sparks that playComposeGlowAm started.
    layout.selector("amCompletedHandler", [this] { m_particle->stop(); });
}

void EquipComposeItemLayer::onEnter()
{
    Layer::onEnter();
    // Keeps the sparks still on entry, until a compose restarts them.
    m_particle->stop();
}

void EquipComposeItemLayer::setItemTexture(Texture* texture)
{
    m_equipIcon->setTexture(texture);
}

void EquipComposeItemLayer::playComposeGlowAm()
{
    m_particle->restart();
    playTimeline(this, "start");
}

// The screen

void EquipComposeLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.member("stoneLabel", m_stoneLabel);
    layout.member("silverLabel", m_silverLabel);
    layout.member("goldLabel", m_goldLabel);
    layout.member("composeBG", m_composeBG);
    layout.member("lvLabel", m_lvLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("growLabel", m_growLabel);
    layout.member("beforePropSprite", m_beforePropSprite);
    layout.member("beforePropLabel", m_beforePropLabel);
    layout.member("afterPropLabel", m_afterPropLabel);
    layout.member("lvCurLabel", m_lvCurLabel);
    layout.member("xpBarTop", m_xpBarTop);
    layout.member("lvMaxLabel", m_lvMaxLabel);
    layout.member("maxSprite", m_maxSprite);
    layout.member("maxFlag", m_maxFlag);
    layout.member("stoneConsumeLabel", m_stoneConsumeLabel);
    layout.member("stateTipsLabel", m_stateTipsLabel);
    layout.member("startButton", m_startButton);
    layout.member("sliderBack", m_sliderBack);
    layout.member("sliderValue", m_sliderValue);
    layout.member("sliderBtn", m_sliderBtn);
    layout.member("composeItemLayer", m_composeItemLayer);
    layout.member("composeAm", m_composeAm);
    layout.selector("onStartComposeClick", &EquipComposeLayer::_onStartComposeClick);
    layout.selector("onNumAddClick", &EquipComposeLayer::_onNumAddClick);
    layout.selector("onNumSubClick", &EquipComposeLayer::_onNumSubClick);
}

void EquipComposeLayer::onLoaded()
{
    // The slider takes the place of the three pictures that mark where it goes.
    const Vec2 sliderPlace = m_sliderBack->position();
    // Place, parent and size are read before the pictures are removed, as they are all the slider
    // has to go by.
    Node* sliderParent = m_sliderBack->parent();
    const Size sliderSize = m_sliderBack->contentSize();
    for (Sprite* placeHolder : {m_sliderBack.get(), m_sliderValue.get(), m_sliderBtn.get()})
        placeHolder->removeFromParent();

    // Built once: the picture that marks its place is gone afterwards.
    if (!m_levelBar) {
        const Vec2 barPlace = m_xpBarTop->position();
        Node* barParent = m_xpBarTop->parent();
        m_xpBarTop->removeFromParent();
        m_levelBar = Bar::createBar("", kBarImage);
        m_levelBar->setPosition(barPlace);
        barParent->addChild(m_levelBar, kBarZ);
        m_levelBar->setMaxValue(100);
        // One above the bar's own depth, so that the bar does not cover the flag.
        m_maxFlag->setZOrder(kMaxFlagZ);
    }

    m_slider = Slider::create("UI/common/goumai_huadongtiao.png", "UI/common/goumai_huadongtu.png",
                              "UI/all_button/t_goumai_0.png");
    m_slider->setContentSize(sliderSize);
    m_slider->setPosition(sliderPlace);
    sliderParent->addChild(m_slider);
    m_slider->setMinimumAllowed(1);
    m_slider->setMinimum(1);
    // Connected after the first limits are set; the handler also ignores changes outside the ready
    // state.
    m_slider->valueChanged.connect(this, [this](Control*) { _valueChanged(); });

    m_composeBG->setVisible(false);
    _initUI();
}

void EquipComposeLayer::_initUI()
{
    m_lvLabel->setText("");
    m_maxFlag->setVisible(false);
    m_stoneConsumeLabel->setText("0");
    m_afterPropLabel->setText("");
    m_afterPropLabel->setColor(colors::Green);
    // Stays off until a piece is loaded and a payable level chosen.
    m_startButton->setEnabled(false);
    m_composeAm->setVisible(false);
    refreshGoodsCount();
}

void EquipComposeLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void EquipComposeLayer::setEquipData(const EquipVO* equip)
{
    if (!equip)
        return;
    // A copy, not the proxy's object: after an upgrade it still holds the old level and bonus,
    // from which the animation starts.
    m_equip = *equip;
    _setBeforeData();
    _checkState();
}

void EquipComposeLayer::refreshGoodsCount()
{
    m_silverLabel->setText(std::to_string(player().m_silver));
    m_stoneLabel->setText(std::to_string(player().m_stone));
    m_goldLabel->setText(std::to_string(player().m_gold));
}

int EquipComposeLayer::cap() const
{
    // A piece cannot outgrow its owner: with a limit of 60 and a player of level 45 the cap is 45.
    return std::min(m_equip.maxLevel, player().getLv());
}

int EquipComposeLayer::star() const
{
    const auto* row = m_equip.getEquipmentConfig();
    // A piece without a config row counts as having no stars.
    return row ? row->itemStar : 0;
}

int EquipComposeLayer::target() const
{
    // Drops the fraction of the slider: 12.7 stands for level 12.
    return static_cast<int>(m_slider->value());
}

std::int64_t EquipComposeLayer::cost(int from, int to) const
{
    // The experience the piece already has goes into the sum along with the levels and the star.
    return EquipmentProxy::calcReachMaxLevelConsume(m_equip.exp, from, to, star());
}

void EquipComposeLayer::_setBeforeData()
{
    if (Texture* picture = EquipResourceUtil::getEquipFullIcon(m_equip.pttId))
        m_composeItemLayer->setItemTexture(picture);
    const auto* row = m_equip.getEquipmentConfig();
    if (!row)
        return;
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    m_lvLabel->setText(std::to_string(m_equip.level));
    m_lvCurLabel->setText(std::to_string(m_equip.level));
    m_growLabel->setText(growMark(m_equip.grow));
    if (Texture* icon = EquipResourceUtil::getEquipMainPropIcon(m_equip.type))
        m_beforePropSprite->setTexture(icon);
    m_beforePropLabel->setText(std::to_string(m_equip.getEquipMainProper()));
    // The bar counts levels, not experience: level 20 under a cap of 50 is 20 out of 50. The
    // maximum is set before the value that is measured against it.
    m_levelBar->setMaxValue(static_cast<float>(cap()));
    m_levelBar->setValue(static_cast<float>(m_equip.level), true, kBarStepSeconds);
    m_lvMaxLabel->setText(std::to_string(cap()));
}

// The order decides which reason the player is told: the piece's own limit before the player's
// level, and that before the lack of stone. It also means that Ready implies a level below cap(),
// so the slider has at least one level to go.
void EquipComposeLayer::_checkState()
{
    if (m_equip.level >= m_equip.maxLevel)
        _setState(State::MaxLevel);
    else if (m_equip.level >= player().getLv())
        _setState(State::PlayerLevelLimit);
    else if (player().m_stone > 0)
        _setState(State::Ready);
    else
        _setState(State::NoStone);
}

void EquipComposeLayer::_setState(State state)
{
    // Set first, because _calcSliderValue ends in _valueChanged, which does nothing unless the
    // state is already Ready.
    m_state = state;
    // The previews end before new values are shown, or the label and the bar would go on blinking
    // towards a level no longer chosen.
    TextBlinkController::stop(m_lvCurLabel, m_lvCurLabel->text());
    m_levelBar->stopBlink();
    const bool ready = state == State::Ready;
    m_slider->setEnabled(ready);
    // Only a first setting: in the ready state _valueChanged then decides by the price and by a
    // request still waiting.
    m_startButton->setEnabled(ready);
    m_composeAm->setVisible(state == State::Playing);
    showWhyOff(state);
    if (state != State::Ready && state != State::Playing) {
        // Nothing can change: the arrow points at the bonus as it stays, not at nothing.
        m_afterPropLabel->setText(std::to_string(m_equip.getEquipMainProper()));
    }
    switch (state) {
    case State::Ready:
        _calcSliderValue();
        // The level from which _onPlayLevelUp counts up. Playing leaves it as it is, so it is
        // still the level before the upgrade.
        m_levelCounter = m_equip.level;
        break;
    case State::MaxLevel:
        m_maxFlag->setVisible(true);
        m_stoneConsumeLabel->setText("");
        break;
    case State::PlayerLevelLimit:
    case State::NoStone: m_stoneConsumeLabel->setText(""); break;
    case State::Playing: break;
    }
}

void EquipComposeLayer::showWhyOff(EquipComposeState state)
{
    switch (state) {
    case State::MaxLevel: m_stateTipsLabel->setText(tr("composeMaxLevelTips", kTexts)); break;
    case State::PlayerLevelLimit:
        m_stateTipsLabel->setText(tr("composePlayerLevelTips", kTexts, player().getLv()));
        break;
    case State::NoStone: m_stateTipsLabel->setText(tr("composeNoStoneTips", kTexts)); break;
    case State::Ready:
    case State::Playing: m_stateTipsLabel->setText(""); break;
    }
}

void EquipComposeLayer::_calcSliderValue()
{
    // Let down to 1 first, so that a limit left by an earlier piece, say 40, does not stand above
    // a new range of 10 to 30.
    m_slider->setMinimumAllowed(1);
    m_slider->setRange(static_cast<float>(m_equip.level), static_cast<float>(cap()));
    m_slider->setMinimumAllowed(static_cast<float>(m_equip.level));
    m_slider->setMaximumAllowed(static_cast<float>(cap()));
    // Starts one level up if the stone is enough for that, so the button can be pressed at once;
    // otherwise the slider stays at the present level.
    const bool oneMore = canPay(cost(m_equip.level, m_equip.level + 1));
    m_slider->setValue(static_cast<float>(oneMore ? m_equip.level + 1 : m_equip.level));
    // Called outright, so that price and preview are right even if the slider had this value
    // before.
    _valueChanged();
}

// Prices the chosen level and previews its outcome. While the animation plays, a change of the
// slider has no effect here.
void EquipComposeLayer::_valueChanged()
{
    if (m_state != State::Ready)
        return;
    const std::int64_t price = cost(m_equip.level, target());
    const bool payable = price > 0 && canPay(price);
    showCost(m_stoneConsumeLabel, price, payable);
    // Moving the slider must not bring the button back while an upgrade waits for its reply.
    m_startButton->setEnabled(payable && !m_enhancing.isWaiting());
    // Works out the level that this stone buys. The price is held at 0 or more, as a negative one
    // would become a huge unsigned amount.
    const auto reached = EquipmentProxy::calcCoposeResult(m_equip.exp, m_equip.level, cap(), star(),
                                                          static_cast<std::uint64_t>(std::max<std::int64_t>(price, 0)));
    _setAfterData(std::min(reached.level, cap()));
    // The bonus is that of the level on the slider, with the piece's present grow and scroll.
    m_afterPropLabel->setText(
        std::to_string(EquipmentProxy::getEquipProper(m_equip.pttId, target(), m_equip.grow, m_equip.scroll)));
}

void EquipComposeLayer::_setAfterData(int reached)
{
    m_maxFlag->setVisible(false);
    m_lvLabel->setText(std::to_string(m_equip.level));
    m_lvCurLabel->setText(std::to_string(m_equip.level));
    if (reached >= m_equip.level)
        TextBlinkController::startBlink(m_lvCurLabel, std::to_string(reached), std::to_string(reached));
    // Measured against the piece's own limit, not the cap: reaching 45 because the player is level
    // 45 shows no flag if the piece can go to 60.
    if (reached >= m_equip.maxLevel)
        m_maxFlag->setVisible(true);
    m_levelBar->stopBlink();
    m_levelBar->startBlink(kBarImage, static_cast<float>(reached));
}

void EquipComposeLayer::_onNumSubClick()
{
    const int value = target();
    // Steps from the whole level: 12.7 goes to 11, as target() gives 12. At a lower limit of 12
    // nothing moves.
    if (static_cast<float>(value) > m_slider->minimumAllowed())
        m_slider->setValue(static_cast<float>(value - 1));
}

void EquipComposeLayer::_onNumAddClick()
{
    const int value = target();
    // Likewise 12.7 goes to 13, and at the upper limit nothing moves.
    if (static_cast<float>(value) < m_slider->maximumAllowed())
        m_slider->setValue(static_cast<float>(value + 1));
}

void EquipComposeLayer::_onStartComposeClick()
{
    const std::int64_t price = cost(m_equip.level, target());
    // Checked again, as the stone may have changed since the slider was last moved.
    if (price <= 0 || !canPay(price))
        return;
    const std::uint32_t id = m_equip.id;
    // The id and the price are captured by value, so the request does not depend on later changes
    // to the slider or the piece. The second function works the state out anew, which also
    // restores the button switched off below.
    if (m_enhancing.send<qv_proto::UpgradeEquipReq, qv_proto::UpgradeEquipAck>(
            [id, price] { return NetRequest::sendEquipUpgradeReq(id, static_cast<std::uint64_t>(price)); },
            [this] { _checkState(); }))
        m_startButton->setEnabled(false);
}

// Playing locks the slider and the button until _completedHandler loads the new piece. A short
// rise ends before the timer does, and the change of state then hides the animation by itself.
void EquipComposeLayer::doComposeAnimation()
{
    _setState(State::Playing);
    _onPlayLevelUp();
    scheduleOnce(&EquipComposeLayer::_hideComposeAm, kComposeAmSeconds);
}

void EquipComposeLayer::_hideComposeAm()
{
    m_composeAm->setVisible(false);
}

void EquipComposeLayer::_onPlayLevelUp()
{
    const EquipVO* updated = proxy<EquipmentProxy>().getEquipVoById(m_equip.id);
    if (!updated)
        return;
    const int gained = updated->level - m_levelCounter;
    // Two or more levels share three seconds: a gain of 6 takes 0.5 a level. One level or none
    // takes a step of one second.
    const float step = gained >= 2 ? kLevelUpSeconds / static_cast<float>(gained) : kSingleStepSeconds;

    std::vector<Ref<Action>> steps;
    // Runs once more than there are levels gained, so even a gain of 0 shows movement. From 20 to
    // 22 the tweens go 20 to 21, 21 to 22 and 22 to 23, and the label turns to 21 and 22 after the
    // first two.
    for (int i = 0; i <= std::max(gained, 0); ++i) {
        const auto from = static_cast<float>(m_levelCounter + i);
        // The bar holds the action and the action this function, so a strong reference would keep
        // the bar alive in a circle. Truncating the value makes the bar move by whole levels.
        steps.push_back(act::tween(step, from, from + 1, [bar = Weak<Bar>(m_levelBar)](float value) {
            if (const auto shown = bar.lock())
                shown->setValue(std::trunc(value), true, kBarStepSeconds);
        }));
        if (i < gained)
            steps.push_back(act::call(this, [this] { m_lvLabel->setText(std::to_string(++m_levelCounter)); }));
    }
    m_levelBar->runAction(act::sequence(steps));
    // The length of the bar's whole sequence, extra step included: a gain of 2 gives 3 steps of
    // 1.5, or 4.5 seconds. The bonus label runs for the same time.
    const float total = static_cast<float>(std::max(gained, 0) + 1) * step;

    // m_equip is still the copy from before the upgrade, which is what makes the two bonuses
    // differ.
    const int before = m_equip.getEquipMainProper();
    const int after = updated->getEquipMainProper();
    // The end of the animation hangs on this label's sequence, not on the bar's. Stopping the
    // label's actions early would leave the page in the playing state.
    m_beforePropLabel->runAction(
        act::sequence({act::eased(act::tween(total, static_cast<float>(before), static_cast<float>(after),
                                             [label = Weak<Label>(m_beforePropLabel)](float value) {
                                                 if (const auto shown = label.lock())
                                                     shown->setText(std::to_string(static_cast<int>(value)));
                                             }),
                                  ease::out(kPropertyEaseRate)),
                       act::call(this, [this] { _completedHandler(); })}));

    // With no level gained the fight is short: the glow goes as soon as it has come.
    m_composeBG->setOpacity(0);
    // For 4.5 seconds the glow takes 0.5 to come, holds for 3 and takes 0.5 to go, so it is over
    // half a second before the count. For one second the hold is 0.
    m_composeBG->runAction(act::sequence({act::show(), act::fadeTo(kGlowFadeSeconds, kGlowOpacity),
                                          act::delay(std::max(0.f, total - kGlowOverlapSeconds)),
                                          act::fadeTo(kGlowFadeSeconds, 0), act::hide()}));
}

void EquipComposeLayer::_completedHandler()
{
    // Takes the upgraded piece as the new starting point; setEquipData leaves the playing state
    // and prepares the slider if a further level is possible.
    if (const EquipVO* updated = proxy<EquipmentProxy>().getEquipVoById(m_equip.id))
        setEquipData(updated);
}
