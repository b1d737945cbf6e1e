/*
 * Plays a single finger on the game's screen. An aim is either a fixed place or a target, which is
 * waited for until it is in sight, enabled and at rest. Presses, moves and releases then go to the
 * touch dispatcher through the session, and moves and waits let the game run in between. The
 * stored finger position tells whether the finger is down, so a press must come before a move or
 * release, and a second press fails.
 */
#include "shell/play/Hand.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widget/Control.h"
#include "engine/widget/Menu.h"

namespace play {
namespace {

using namespace engine;

constexpr int kFinger = 0;
constexpr double kSecondsToAppear = 15;
constexpr double kSecondsToSettle = 2;
constexpr double kRestSeconds = 0.2;
constexpr int kFramesOfAMove = 18;
constexpr float kStillWithin = 1;

/// Notes whether a touch gets through to a button.
class ButtonWitness : public Object {
public:
    explicit ButtonWitness(Node* button) : m_button(button)
    {
        if (auto* control = dynamic_cast<Control*>(button))
            control->pressed.connect(this, &ButtonWitness::notice);
        else if (auto* item = dynamic_cast<MenuItem*>(button))
            item->clicked.connect(this, &ButtonWitness::notice);
    }

    // With no button there is nothing to miss, so a tap on a plain node passes.
    bool wasMissed() const { return m_button && !m_reached; }

private:
    void notice() { m_reached = true; }

    Ref<Node> m_button; ///< A button that its own handler destroyed would tell no later listener.
    bool m_reached = false;
};

bool isReady(const std::optional<Sighting>& sighting)
{
    return sighting && sighting->inSight && !isDisabled(buttonOf(sighting->node));
}

} // namespace

Aim takeAim(Words& words)
{
    if (!words.atNumber())
        return Target(words);
    const Vec2 inScene{words.number("x"), words.number("y")};
    // Scripts name places in the scene, whereas touches are in world coordinates.
    return inScene + Director::instance().sceneOffset();
}

void Hand::tap(const Aim& aim, double holdSeconds)
{
    const auto* target = std::get_if<Target>(&aim);
    if (!target)
        return tapAt(std::get<Vec2>(aim), holdSeconds);

    const Sighting sighting = await(*target);
    // Listens from before the press, so that a button which fires at any moment of the tap is
    // noticed.
    ButtonWitness witness(buttonOf(sighting.node));
    tapAt(sighting.box.center(), holdSeconds);
    if (witness.wasMissed())
        fail("the touch did not reach {}: something else took it", target->description());
}

void Hand::tapAt(Vec2 place, double holdSeconds)
{
    press(place);
    m_session.wait(holdSeconds);
    release();
}

void Hand::drag(Vec2 from, Vec2 to)
{
    press(from);
    moveTo(to);
    // The finger rests before it lifts, so the release does not follow straight upon the last
    // move.
    m_session.wait(kRestSeconds);
    release();
}

void Hand::press(Vec2 place)
{
    if (m_finger)
        fail("the finger is down already");
    m_finger = place;
    m_session.runGame([&] { TouchDispatcher::instance().began({kFinger, place}); });
}

void Hand::moveTo(Vec2 place)
{
    // Read before the new place is stored, which also fails here if the finger is up.
    const Vec2 from = finger();
    m_finger = place;
    for (int frame = 1; frame <= kFramesOfAMove; ++frame) {
        // Going from x = 0 to x = 180 takes 10 a frame; the last fraction is exactly 1, so the
        // move ends on the place itself.
        const Vec2 onTheWay = mix(from, place, static_cast<float>(frame) / kFramesOfAMove);
        m_session.runGame([&] { TouchDispatcher::instance().moved({kFinger, onTheWay}); });
        m_session.frame();
    }
}

void Hand::release()
{
    const Vec2 place = finger();
    m_finger.reset();
    m_session.runGame([&] { TouchDispatcher::instance().ended({kFinger, place}); });
}

Vec2 Hand::finger() const
{
    if (!m_finger)
        fail("the finger is not down");
    return *m_finger;
}

Vec2 Hand::locate(const Aim& aim)
{
    const auto* target = std::get_if<Target>(&aim);
    return target ? await(*target).box.center() : std::get<Vec2>(aim);
}

Sighting Hand::await(const Target& target)
{
    std::optional<Sighting> seen;
    // Each poll looks the target up anew and keeps the result in `seen`, so the box is as fresh as
    // the latest poll.
    const auto appears = [&] { return isReady(seen = target.find()); };
    if (m_session.waitUntil(appears, kSecondsToAppear)) {
        // What bobs for ever is taken where it happens to be.
        std::optional<Vec2> last;
        const auto isStill = [&] {
            // Compares the centres of two successive polls: heights of 100, 96 and 95.5 differ by
            // 4 and then 0.5, so the third counts as still. If the target drops out of sight or is
            // disabled, `last` is emptied and the comparison starts over.
            const auto before = std::exchange(last, appears() ? std::optional(seen->box.center()) : std::nullopt);
            return before && last && before->distanceTo(*last) < kStillWithin;
        };
        m_session.waitUntil(isStill, kSecondsToSettle);
    }
    // Asked again, since the target may have gone or been disabled while it was settling.
    if (!seen || !isReady(seen))
        fail("{} is {}", target.description(), seen && seen->inSight ? "disabled" : "not in sight");
    return *seen;
}

} // namespace play
