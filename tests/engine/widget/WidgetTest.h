/*
 * Turns presses, slides and taps into touch events with id 0, sent straight to the shared
 * dispatcher. The finger's place is kept from press to lift, so a slide starts where the last one
 * ended.
 */
#pragma once

#include "engine/input/TouchDispatcher.h"
#include "support/Stage.h"

namespace engine {

/// A stage and one finger, which moves once a frame.
class WidgetTest : public StageTest {
protected:
    static constexpr float kFrame = 1.f / 60;

    WidgetTest() : StageTest({320, 320}) {}
    // The dispatcher outlives the test, and some tests end with the finger still down.
    ~WidgetTest() override { TouchDispatcher::instance().cancelAll(); }

    void press(Vec2 at)
    {
        m_finger = at;
        TouchDispatcher::instance().began({0, at});
    }
    void slideBy(Vec2 way, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // Equal steps make the speed: 40 over 4 frames is 10 a frame.
            m_finger += way / static_cast<float>(frames);
            TouchDispatcher::instance().moved(Finger{0, m_finger});
            run(kFrame);
        }
    }
    void lift() { TouchDispatcher::instance().ended({0, m_finger}); }
    void tap(Vec2 at)
    {
        press(at);
        lift();
    }

    template <class T>
    Ref<T> place(Ref<T> node, Vec2 position, Node* parent = nullptr)
    {
        node->setPosition(position);
        (parent ? parent : scene.get())->addChild(node);
        return node;
    }

private:
    Vec2 m_finger;
};

} // namespace engine
