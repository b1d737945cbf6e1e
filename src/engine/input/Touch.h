#pragma once

#include "engine/base/Geometry.h"

#include <span>

namespace engine {

/// One finger on the screen, in world coordinates. A plain value: copy it to keep it beyond a callback.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    /// The way since the last event.
    Vec2 delta() const { return m_location - m_previous; }
    /// The way since the finger came down.
    Vec2 travel() const { return m_location - m_start; }

    /// Makes the handlers after this one see the touch at `location`. The shift lasts until the finger lifts, so a
    /// tap that is moved onto a button also ends on it.
    void displaceTo(Vec2 location)
    {
        const Vec2 shift = location - m_location;
        m_shift += shift;
        m_location = location;
        m_previous += shift;
        m_start += shift;
    }

private:
    friend class TouchDispatcher;

    void follow(Vec2 finger)
    {
        m_previous = m_location;
        m_location = finger + m_shift;
    }

    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    Vec2 m_shift;
};

/// Takes touches one at a time. The implementing class must also be an `Object`; every `Layer` is both.
class TouchHandler {
public:
    /// Returning true claims the touch: only then do the other three follow for it.
    virtual bool onTouchBegan(Touch&) { return false; }
    virtual void onTouchMoved(Touch&) {}
    virtual void onTouchEnded(Touch&) {}
    virtual void onTouchCancelled(Touch&) {}
    /// Whether a touch that this handler has swallowed still goes on to `later`, as a window lets its buttons have it.
    virtual bool sharesTouchWith(const TouchHandler& /*later*/) const { return false; }

protected:
    ~TouchHandler() = default;
};

/// Sees all fingers of an event together, for pinches: those that no `TouchHandler` swallowed. Also an `Object`.
class MultiTouchHandler {
public:
    virtual void onTouchesMoved(std::span<const Touch>) {}
    virtual void onTouchesEnded(std::span<const Touch>) {}

protected:
    ~MultiTouchHandler() = default;
};

} // namespace engine
