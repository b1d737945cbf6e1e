#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

/// Stands for the scenery beside the scene while it lives, and counts the frames that draw it.
class Scenery : public engine::Node {
public:
    Scenery() = default;
    static engine::Ref<Scenery> shown()
    {
        auto scenery = engine::make<Scenery>();
        engine::Director::instance().initBackViewPort(scenery);
        return scenery;
    }
    ~Scenery() override = default;

    void draw(engine::Renderer& /*renderer*/, const engine::Affine& /*toWorld*/) override { ++m_draws; }
    /// Whether the frame that `shoot` draws draws the scenery.
    template <class Shoot>
    bool isDrawnBy(Shoot shoot)
    {
        const int before = m_draws;
        shoot();
        return m_draws > before;
    }

private:
    int m_draws = 0;
};
