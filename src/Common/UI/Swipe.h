#pragma once

// What the screens share whose pages turn under a finger. SwipePager puts it together for a list of ten rows a page.

#include "engine/input/Touch.h"

namespace engine {
class ListView;
}

/// Tells a sideways swipe from the other things that one finger does. Once it is a swipe, it stays one to the end.
class Swipe {
public:
    /// What it means that the finger has gone further up or down than sideways.
    enum class Upright {
        Ignored,
        Delays,  ///< No swipe begins for as long as that is so.
        Scrolls, ///< The rest of the touch belongs to a list.
    };

    /// It becomes a swipe beyond `threshold` points sideways. False, and nothing changes, while a finger is down.
    bool begin(float threshold, Upright upright);
    /// Returns isSideways().
    bool move(const engine::Touch& touch);
    /// Returns whether it was a swipe.
    bool end();
    bool isSideways() const { return m_state == State::Sideways; }

    /// 1, the next page, if the finger has gone more than `distance` to the left; -1 if to the right; else 0.
    static int pageStep(const engine::Touch& touch, float distance);

private:
    enum class State { Idle, Undecided, Scrolling, Sideways };

    State m_state = State::Idle;
    float m_threshold = 0;
    Upright m_upright = Upright::Ignored;
};

/// The top rows of a new page arrive from the right, one after another. What moves is a cell's first child, which
/// comes to rest against the cell's left edge.
void slideRowsIn(const engine::ListView& list);
