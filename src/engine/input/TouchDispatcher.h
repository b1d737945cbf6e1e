#pragma once

#include "engine/base/Singleton.h"
#include "engine/input/HandlerList.h"
#include "engine/input/Touch.h"

namespace engine {

/// A finger as the platform reports it, in world coordinates.
struct Finger {
    int id = 0;
    Vec2 location;
};

/// Offers each new touch to the handlers: the lowest priority first, and among equals the one added last.
///
/// Every handler that claims a touch follows it to its end; one that claims and swallows also hides it from those
/// after it. A callback may add and remove handlers or drop its own object. A handler added meanwhile waits for the
/// next touch, a removed one hears no more, and a registration ends with its object.
class TouchDispatcher : public Singleton<TouchDispatcher> {
public:
    /// Adding a handler again registers it anew with the new terms; it keeps the touches that it has claimed.
    void add(TouchHandler* handler, int priority, bool swallows);
    void remove(const TouchHandler* handler);
    bool contains(const TouchHandler* handler) const { return find(handler) != nullptr; }

    void addMultiTouch(MultiTouchHandler* handler) { m_multiTouchHandlers.add(handler); }
    void removeMultiTouch(const MultiTouchHandler* handler) { m_multiTouchHandlers.remove(handler); }

    /// What the platform reports. Events of a finger that is not down are ignored.
    void began(Finger finger);
    void moved(std::span<const Finger> fingers);
    void moved(Finger finger) { moved({&finger, 1}); }
    void ended(Finger finger);
    void cancelled(int fingerId);
    /// Cancels every touch, as when the game goes to the background.
    void cancelAll();

private:
    struct Registration {
        Weak<TouchHandler> handler;
        int priority = 0;
        bool swallows = false;
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    struct ActiveTouch {
        Touch touch;
        std::vector<RegistrationPtr> claims;
        bool swallowed = false;
    };
    using ActiveTouchPtr = std::shared_ptr<ActiveTouch>;

    RegistrationPtr find(const TouchHandler* handler) const;
    ActiveTouchPtr findTouch(int fingerId) const;
    ActiveTouchPtr takeTouch(int fingerId);
    static void tellClaimants(ActiveTouch& active, void (TouchHandler::*event)(Touch&));

    std::vector<RegistrationPtr> m_registrations; // In the order of dispatch.
    std::vector<ActiveTouchPtr> m_touches;
    HandlerList<MultiTouchHandler> m_multiTouchHandlers;
};

} // namespace engine
