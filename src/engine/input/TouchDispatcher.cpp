/*
 * Offers a new touch to the registered handlers in rising order of priority and records those that
 * claim it; its later events go to these claimants. The moves and the end of an unswallowed touch
 * then also reach the multi-touch handlers. Claimants get the same Touch by reference, so a
 * displacement by one is seen by the next. Callbacks may add, remove or destroy handlers, which is
 * why lists are copied before a walk and registrations are shared and locked.
 */
#include "engine/input/TouchDispatcher.h"

namespace engine {

void TouchDispatcher::add(TouchHandler* handler, int priority, bool swallows)
{
    // Adding a handler again reuses its registration, so touches it has already claimed stay with
    // it.
    RegistrationPtr registration = find(handler);
    if (!registration)
        registration = std::make_shared<Registration>();
    *registration = {handler, priority, swallows};

    // The registration itself is taken out too, since its priority may have changed and the list
    // must stay sorted.
    std::erase_if(m_registrations, [&](const auto& known) { return known == registration || !known->handler; });
    // Among equal priorities the newest comes first: adding a 5 to 0, 5, 5 puts it at index 1.
    const auto place = std::ranges::lower_bound(m_registrations, priority, {}, &Registration::priority);
    m_registrations.insert(place, registration);
}

void TouchDispatcher::remove(const TouchHandler* handler)
{
    // A dispatch under way and the claims of active touches share the registration, and so see it end.
    if (const RegistrationPtr registration = find(handler)) {
        registration->handler.reset();
        std::erase(m_registrations, registration);
    }
}

void TouchDispatcher::began(Finger finger)
{
    cancelled(finger.id); // The platform may have lost the end of this finger's last touch.
    const auto active = std::make_shared<ActiveTouch>(ActiveTouch{Touch(finger.id, finger.location)});
    m_touches.push_back(active);

    Ref<TouchHandler> swallower;
    // Walks a copy: a handler added by a callback is not offered this touch, while one removed
    // meanwhile fails the lock below.
    for (const auto registrations = m_registrations; const RegistrationPtr& registration : registrations) {
        const Ref<TouchHandler> handler = registration->handler.lock();
        // The order of the tests matters: onTouchBegan comes last, so a handler that the swallower
        // shuts out is not even asked.
        if (!handler || (swallower && !swallower->sharesTouchWith(*handler)) || !handler->onTouchBegan(active->touch))
            continue;
        active->claims.push_back(registration);
        // A later swallower replaces the earlier one and from then on decides who else may have
        // the touch.
        if (registration->swallows)
            swallower = handler;
    }
    active->swallowed = swallower != nullptr;
}

void TouchDispatcher::moved(std::span<const Finger> fingers)
{
    std::vector<Touch> unswallowed;
    for (const Finger& finger : fingers) {
        const ActiveTouchPtr active = findTouch(finger.id);
        if (!active)
            continue;
        active->touch.follow(finger.location);
        tellClaimants(*active, &TouchHandler::onTouchMoved);
        // Copied after the claimants have run, so it includes any displacement they made; the
        // fingers of one event are then handed over together.
        if (!active->swallowed)
            unswallowed.push_back(active->touch);
    }
    if (!unswallowed.empty())
        m_multiTouchHandlers.forEach([&](MultiTouchHandler& handler) { handler.onTouchesMoved(unswallowed); });
}

void TouchDispatcher::ended(Finger finger)
{
    // Taken off the list before the callbacks, so a cancelAll() from one of them does not cancel
    // this touch as well.
    const ActiveTouchPtr active = takeTouch(finger.id);
    if (!active)
        return;
    active->touch.follow(finger.location);

    // A tap that opens a screen must not also end on that screen.
    const HandlerList<MultiTouchHandler> witnesses = m_multiTouchHandlers;
    tellClaimants(*active, &TouchHandler::onTouchEnded);
    if (active->swallowed)
        return;
    witnesses.forEach([&](MultiTouchHandler& handler) {
        // The handler must have been there before the claimants ran and still be registered now;
        // forEach checks only the copy.
        if (m_multiTouchHandlers.contains(&handler))
            handler.onTouchesEnded({&active->touch, 1});
    });
}

void TouchDispatcher::cancelled(int fingerId)
{
    if (const ActiveTouchPtr active = takeTouch(fingerId))
        tellClaimants(*active, &TouchHandler::onTouchCancelled);
}

void TouchDispatcher::cancelAll()
{
    // Each round removes its touch before telling the claimants, so the loop advances even if they
    // cancel others.
    while (!m_touches.empty())
        cancelled(m_touches.back()->touch.id());
}

TouchDispatcher::RegistrationPtr TouchDispatcher::find(const TouchHandler* handler) const
{
    // A destroyed handler reads as null here, so a new one at the same address is not mistaken for
    // it.
    const auto found =
        std::ranges::find(m_registrations, handler, [](const auto& known) { return known->handler.get(); });
    return found == m_registrations.end() ? nullptr : *found;
}

TouchDispatcher::ActiveTouchPtr TouchDispatcher::findTouch(int fingerId) const
{
    const auto found = std::ranges::find(m_touches, fingerId, [](const auto& active) { return active->touch.id(); });
    return found == m_touches.end() ? nullptr : *found;
}

TouchDispatcher::ActiveTouchPtr TouchDispatcher::takeTouch(int fingerId)
{
    ActiveTouchPtr active = findTouch(fingerId);
    // An unknown finger gives null, which matches no entry, so nothing is erased.
    std::erase(m_touches, active);
    return active;
}

void TouchDispatcher::tellClaimants(ActiveTouch& active, void (TouchHandler::*event)(Touch&))
{
    for (const RegistrationPtr& claim : active.claims)
        if (const Ref<TouchHandler> handler = claim->handler.lock())
            (handler.get()->*event)(active.touch);
}

} // namespace engine
