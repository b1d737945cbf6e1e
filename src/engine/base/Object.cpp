/*
 * Counts live objects, keeps each object's timers and backs the owning and weak pointers. A new
 * timer goes both into its object's list and to the Scheduler; cancelling it only sets its owner
 * to null, after which findTimer passes over it and the next addTimer drops it from the list. The
 * watches on an object share one flag, which falls when the object ends.
 */
#include "engine/base/Object.h"

#include "engine/action/Scheduler.h"

#include <atomic>
#include <limits>
#include <utility>

namespace engine {

namespace {
std::atomic<std::size_t> liveObjects;
}

Object::Object()
{
    ++liveObjects;
}

Object::~Object()
{
    // Objects on the stack or in a member end without Hold::destroy, so their flag falls here.
    if (m_alive)
        *m_alive = false;
    unscheduleAll();
    --liveObjects;
}

std::size_t Object::liveCount()
{
    return liveObjects;
}

void Object::after(float delay, std::function<void()> work)
{
    addTimer({.callback = [work = std::move(work)](float) { work(); }, .interval = delay});
}

void Object::unscheduleAll()
{
    for (const auto& timer : std::exchange(m_timers, {}))
        timer->owner = nullptr;
}

void Object::startTimer(const TimerKey& key, std::function<void(float)> callback, float interval, bool repeats)
{
    if (Timer* timer = findTimer(key)) {
        // The running timer keeps its callback and the time it has waited, and the new callback is
        // dropped. The repeat setting does change, so scheduleOnce turns a repeating timer into a
        // single one.
        timer->interval = interval;
        timer->repeats = repeats;
        return;
    }
    addTimer({.key = key, .callback = std::move(callback), .interval = interval, .repeats = repeats});
}

void Object::addTimer(Timer timer)
{
    std::erase_if(m_timers, [](const auto& each) { return !each->owner; });
    timer.owner = this;
    Scheduler::instance().add(m_timers.emplace_back(std::make_shared<Timer>(std::move(timer))));
}

void Object::stopTimer(const TimerKey& key)
{
    if (Timer* timer = findTimer(key))
        timer->owner = nullptr;
}

void Object::backdateTimer(const TimerKey& key, double seconds)
{
    if (Timer* timer = findTimer(key)) {
        timer->waited += seconds;
        timer->sinceCall += seconds;
    }
}

Timer* Object::findTimer(const TimerKey& key) const
{
    for (const auto& timer : m_timers)
        if (timer->owner && timer->key == key)
            return timer.get();
    return nullptr;
}

Hold Hold::adopt(const Object* object)
{
    Hold hold;
    // Set directly, since the counting constructor would raise a new object's count from 1 to 2,
    // and it would then never fall to 0.
    hold.m_object = object;
    return hold;
}

void Hold::destroy(const Object* object)
{
    // ~Object runs after the derived destructors, so a flag lowered only there would let a Weak
    // give out a half-destroyed object.
    if (object->m_alive)
        *object->m_alive = false;
    // A destructor may hold its own object for a moment; that must not destroy it a second time.
    object->m_references = std::numeric_limits<int>::max() / 2;
    delete object;
}

Watch::Watch(const Object* object) : m_object(object)
{
    if (!object)
        return;
    if (!object->m_alive)
        object->m_alive = std::make_shared<bool>(true);
    m_alive = object->m_alive;
}

Watch::Watch(const Watch&) = default;
Watch& Watch::operator=(const Watch&) = default;
Watch::~Watch() = default;

const Object* Watch::object() const
{
    return m_object && *m_alive ? m_object : nullptr;
}

} // namespace engine
