/*
 * Shows the player's energy and counts down to the next point. refreshEnergy() does all the work:
 * it runs on entering the stage and again whenever a countdown ends, which starts the next one,
 * until the energy is full or the layer leaves the stage.
 */
#include "Common/UI/EnergyCountDownLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Amounts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kBarTag = 5000;

PlayerVO& player()
{
    return proxy<PlayerProxy>().player();
}

} // namespace

void EnergyCountDownLayer::bind(Binder& layout)
{
    layout.member("energyLabel", m_energyLabel);
    layout.member("countDownLabel", m_caption);
    layout.member("userEnergyCountDown", m_timeLabel);
    layout.selector("onAddClick", [] {
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_ENERGY);
        reportGuidedTouch();
    });
}

void EnergyCountDownLayer::onLoaded()
{
    setCascadeOpacity(true);
    m_countDown = make<CountDownHelper>(0, m_timeLabel);
}

void EnergyCountDownLayer::onEnter()
{
    Node::onEnter();
    refreshEnergy();
}

void EnergyCountDownLayer::onExit()
{
    m_countDown->end();
    Node::onExit();
}

void EnergyCountDownLayer::refreshEnergy()
{
    // Must come before the reads below, so that they see the points gained meanwhile.
    proxy<PlayerProxy>().recoverPoints();
    const int secondsToNextPoint = proxy<PlayerProxy>().getEnergyOneTime();
    const int energy = player().m_energy;
    const int most = player().m_energyMax;
    showPoints(m_energyLabel, childByTag(kBarTag), energy, most);

    // With 37 of 40 and 90 seconds to go the wait shows; with 40 of 40, or more than the maximum,
    // it is hidden.
    const bool isWaiting = energy < most && secondsToNextPoint > 0;
    m_caption->setVisible(isWaiting);
    m_timeLabel->setVisible(isWaiting);
    // Ended in either case, so that no earlier countdown runs on beside a new one or behind hidden
    // labels.
    m_countDown->end();
    if (isWaiting) {
        m_countDown->setTime(secondsToNextPoint);
        m_countDown->start(this, &EnergyCountDownLayer::onPointDue);
    }
}

void EnergyCountDownLayer::onPointDue()
{
    // Refreshed first, so that whoever hears the signal finds the new energy and the next wait
    // under way.
    refreshEnergy();
    completed.emit();
}
