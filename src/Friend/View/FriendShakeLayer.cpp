/*
 * Turns strong accelerometer changes, or a timed touch on the picture, into a search for players
 * who shake too. Both ways end in _doShakeAction, which marks the search as running and starts a
 * time limit. The search ends with shakeMatchResult or, unanswered, with onSearchTimeOut, and both
 * clear the mark and hide the loading sign.
 */
#include "Friend/View/FriendShakeLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/PagedListView.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "engine/base/Clock.h"
#include "engine/input/Accelerometer.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"
#include "proto/friend.h"

#include <cmath>

using namespace engine;

namespace {

constexpr double kStrongChange = 100;
constexpr int kStrongSamplesToSearch = 2;
constexpr float kTouchShakeSeconds = 1.5f;
constexpr float kSearchWait = 6;
constexpr int kNobodyRow = 12006;
constexpr const char* kShakeSound = "520";
constexpr const char* kFoundSound = "630";

} // namespace

void FriendShakeLayer::bind(Binder& layout)
{
    layout.member("loading", m_loading);
    layout.selector("onShakeImgTouch", &FriendShakeLayer::onShakeImgTouch);
}

void FriendShakeLayer::onEnter()
{
    Layer::onEnter();
    m_loading->setVisible(false);
    m_loading->setState(true);
    m_resultShown = false;
    Accelerometer::instance().sampled.connect(this, &FriendShakeLayer::didAccelerate);
}

// The signal must not keep calling a page that has left the stage; onEnter connects it again.
void FriendShakeLayer::onExit()
{
    Accelerometer::instance().sampled.disconnect(this);
    Layer::onExit();
}

// The first sample has no predecessor, which a zero m_lastSampleTime tells. The counter is raised
// only when the change is strong, as && stops before it otherwise, and weak samples in between do
// not reset it.
void FriendShakeLayer::didAccelerate(const Acceleration& sample)
{
    if (m_searching || !isVisible() || m_resultShown)
        return;
    const std::int64_t now = Clock::instance().nowMs();
    const double sum = sample.x + sample.y + sample.z;
    if (m_lastSampleTime != 0 && std::abs(sum - m_lastSum) * 100 > kStrongChange &&
        ++m_strongSamples >= kStrongSamplesToSearch) {
        m_strongSamples = 0;
        _doShakeAction();
    }
    m_lastSampleTime = now;
    m_lastSum = sum;
}

// Works as a switch: one touch starts the count from 0, the next one cancels it.
void FriendShakeLayer::onShakeImgTouch()
{
    if (m_resultShown)
        return;
    if (m_touchShakePending) {
        m_touchShakePending = false;
        unschedule(&FriendShakeLayer::updateTouchShake);
        return;
    }
    m_touchShakePending = true;
    m_touchShakeTime = 0;
    schedule(&FriendShakeLayer::updateTouchShake);
}

void FriendShakeLayer::updateTouchShake(float dt)
{
    // The limit itself is not enough: with steps of 0.5 s the search starts at 2.0, not at 1.5.
    m_touchShakeTime += dt;
    if (m_touchShakeTime <= kTouchShakeSeconds)
        return;
    // The mark stays: the next touch only cancels, the one after starts anew.
    unschedule(&FriendShakeLayer::updateTouchShake);
    _doShakeAction();
}

void FriendShakeLayer::_doShakeAction()
{
    m_searching = true;
    playSound(kShakeSound);
    qv_proto::ActorSearchCtx context{};
    context.shake_ctx.not_used = 0;
    NetRequest::sendActorSearchReq(qv_proto::SEARCH_BY_SHAKE, context);
    scheduleOnce(&FriendShakeLayer::onSearchTimeOut, kSearchWait);
    m_loading->setVisible(true);
}

void FriendShakeLayer::onSearchTimeOut()
{
    m_searching = false;
    m_loading->setVisible(false);
    floatErrorText(kNobodyRow);
}

// A count of 0 is an answer as well: it ends the wait silently. Without the unschedule, the
// time-out would still report that nobody was found.
void FriendShakeLayer::shakeMatchResult(int count)
{
    if (count > 0)
        playSound(kFoundSound);
    m_searching = false;
    unschedule(&FriendShakeLayer::onSearchTimeOut);
    m_loading->setVisible(false);
}
