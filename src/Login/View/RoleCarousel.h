#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

/// A figure on the carousel.
class RoleAvatar : public engine::Sprite {
public:
    int m_avatarId = 0;  ///< A row of the character-image table.
    int m_place = 0;     ///< Its place in a series of portraits, which is the same kind of role in each series.
    float m_degrees = 0; ///< Where it stands before the carousel has turned.
};

/// Three figures on an ellipse that the player turns. The one in front is the choice; the others are silhouettes.
class RoleCarousel : public engine::Layer {
public:
    /// Nodes that mark the ellipse by their positions, and the figures' sizes by their scales.
    struct Places {
        const engine::Node& centre;
        const engine::Node& front;
        const engine::Node& side;
        const engine::Node& back;
    };

    RoleCarousel(const Places& places, engine::Node* touchArea);

    /// Shows the series of portraits that begins with this id: at first its first portrait in front and the next two
    /// behind it. Each figure then keeps its place in the series, so that the one in front stays the same kind of role.
    void showPortraits(int firstId);
    int chosenAvatar() const { return m_avatars.front()->m_avatarId; }
    /// The portraits from front to back, for a log line: "12001 12002 (no picture) 12003".
    std::string describeFigures() const;
    /// Turns by one figure; 1 moves the front one to the right. Nothing happens during a turn.
    void _scroll(int direction);

    engine::Signal<> dragged;
    engine::Signal<> settled;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    enum class State { Idle, Dragging, Decelerating };

    void _decelbrateScroll(int figures, float speed);
    void _scrollUpdata();
    void settle();
    void _updataPostion();
    void _sortZorder();
    void lightFrontFigure();

    std::array<engine::Ref<RoleAvatar>, 3> m_avatars; ///< From front to back.
    engine::Ref<engine::Node> m_touchArea;
    engine::Vec2 m_centre;
    engine::Vec2 m_radius;
    float m_frontY;
    float m_backY;
    float m_frontScale;
    float m_backScale;

    State m_state = State::Idle;
    // In degrees; the speed is per frame.
    float m_turned = 0;
    float m_target = 0;
    float m_speed = 0;
};
