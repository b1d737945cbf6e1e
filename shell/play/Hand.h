#pragma once

#include "shell/play/Session.h"
#include "shell/play/Target.h"

namespace play {

/// Where a finger goes: a target, or `x y` in the scene's space.
using Aim = std::variant<Target, engine::Vec2>;
Aim takeAim(Words& words);

/// The player's finger. All that it does goes through the touch dispatcher and takes time.
class Hand {
public:
    explicit Hand(Session& session) : m_session(session) {}

    /// Waits for a target to be in sight, enabled and still. Fails if it is a button that the touch does not reach.
    void tap(const Aim& aim, double holdSeconds);
    /// Taps a place in the world, whatever is there.
    void tapAt(engine::Vec2 place, double holdSeconds);
    /// Rests before it lifts, so nothing is flung.
    void drag(engine::Vec2 from, engine::Vec2 to);

    void press(engine::Vec2 place);
    void moveTo(engine::Vec2 place);
    void release();

    /// The place in the world, once a target is ready as for tap().
    engine::Vec2 locate(const Aim& aim);
    Sighting await(const Target& target);

private:
    /// Fails unless it is down.
    engine::Vec2 finger() const;

    Session& m_session;
    std::optional<engine::Vec2> m_finger;
};

} // namespace play
