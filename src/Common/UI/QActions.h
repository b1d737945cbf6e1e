#pragma once

// The game's own actions. To call a method from an action use act::call, and to run a number from one value to
// another act::tween.

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

/// A fade from nothing that also works on a mere container, by fading its direct children.
class QFadeIn : public engine::ActionOf<QFadeIn> {
public:
    QFadeIn(float seconds, std::uint8_t opacity) : ActionOf(seconds), m_opacity(opacity) {}
    static engine::Ref<QFadeIn> create(float seconds, std::uint8_t opacity = engine::Node::kOpaque);

    /// Sets the opacity of the node if it draws, and otherwise of its direct children and all that they cascade to.
    static void setOpacity(engine::Node* node, std::uint8_t opacity);

    void update(float progress) override;
    engine::Ref<Action> reverse() const override { return engine::act::fadeOut(duration()); }

private:
    std::uint8_t m_opacity;
};

/// The fade to nothing that goes with QFadeIn.
class QFadeOut : public engine::ActionOf<QFadeOut> {
public:
    using ActionOf::ActionOf;
    static engine::Ref<QFadeOut> create(float seconds);

    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    /// As QFadeIn's, but it does not make the children cascade.
    static void setOpacity(engine::Node* node, std::uint8_t opacity);

    void update(float progress) override;
    engine::Ref<Action> reverse() const override { return engine::act::fadeIn(duration()); }

private:
    std::uint8_t m_startOpacity = engine::Node::kOpaque;
};

/// A throw, in whole frames. It aims at nothing: the caller chooses the speeds.
class CastMoveTo : public engine::ActionOf<CastMoveTo> {
public:
    CastMoveTo(float seconds, engine::Vec2 speed, float gravity) : ActionOf(seconds), m_speed(speed), m_gravity(gravity)
    {}
    /// Speed is in points to a frame, gravity in what the speed loses each frame.
    static engine::Ref<CastMoveTo> create(float seconds, engine::Vec2 speed, float gravity);

    void update(float progress) override;

private:
    void onStart() override { m_start = target()->position(); }

    engine::Vec2 m_speed;
    float m_gravity;
    engine::Vec2 m_start;
};

/// A move round a centre, anticlockwise from the angle at which the node stands.
class CircleMoveBy : public engine::ActionOf<CircleMoveBy> {
public:
    struct Path {
        engine::Vec2 centre;
        float radius = 0;
        float sweepDegrees = 0;
        float radiusChange = 0;
        bool spiral = false; ///< Ends in the centre, whatever `radiusChange` is.
        bool turn = false;   ///< The node turns to follow its way.
    };

    CircleMoveBy(float seconds, const Path& path) : ActionOf(seconds), m_path(path) {}
    static engine::Ref<CircleMoveBy> create(float seconds, const Path& path);

    void update(float progress) override;

private:
    void onStart() override { m_startAngle = (target()->position() - m_path.centre).angle(); }
    void turnTowards(float heading);

    Path m_path;
    float m_startAngle = 0;
};

/// Jolts a node, usually the running scene, by up to `strength` points each frame, less as it goes on, and leaves it
/// where it was. Several may run at once, and then their jolts add up: shake() does not let them.
class ScreenShake : public engine::ActionOf<ScreenShake> {
public:
    ScreenShake(float seconds, float strength) : ActionOf(seconds), m_strength(strength) {}
    static engine::Ref<ScreenShake> create(float seconds, float strength);

    /// Shakes `node` no further than the strongest of the shakes that come at once: one that reaches further than
    /// the shake that runs on the node by shake() takes its place and starts from its beginning, and one that reaches
    /// less leaves it be.
    static void shake(engine::Node& node, float seconds, float strength);

    /// How far it jolts at this point of its time.
    float reach() const;

    void update(float progress) override;

private:
    void onStart() override { m_offset = {}; }
    void onStop() override { shiftTo({}); }
    void shiftTo(engine::Vec2 offset);

    float m_strength;
    engine::Vec2 m_offset;
};

/// Plays canned wobbles on one node at a time. `done` is called when one has run to its end.
class WaveUtil : public engine::Object {
public:
    using Listener = std::function<void()>;

    ~WaveUtil() override { stopAction(); }

    void waveSprite(engine::Node* node, float amplitude, Listener done);
    /// Shakes the node `count` times within `reach` of its place.
    void waveSprite(engine::Node* node, engine::Vec2 reach, int count, Listener done);
    void missAction(engine::Node* node, float amplitude, Listener done);
    /// Rocks the node until stopAction().
    void moveAction(engine::Node* node);
    /// Stops all actions of the node, and tells nobody.
    void stopAction();

    /// Random jolts around `point` that die down, and a last move back to it.
    static std::vector<engine::Ref<engine::Action>> getShockPath(engine::Vec2 point, engine::Vec2 reach, int count);

private:
    void run(engine::Node* node, std::vector<engine::Ref<engine::Action>> steps, Listener done);
    void waveComplete();

    engine::Weak<engine::Node> m_node;
    Listener m_listener;
};
