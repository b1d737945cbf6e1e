#pragma once

#include "engine/scene/Node.h"

/// One picture tiled over the whole screen, drifting at a speed that the battle's own does not change.
class DynamicBackgroundComponent : public engine::Node {
public:
    static constexpr engine::Vec2 DefaultSpeed{10, -30};
    static constexpr engine::Vec2 TransitionSpeed{200, -600};

    explicit DynamicBackgroundComponent(engine::Texture* tile);
    /// Null if the picture cannot be loaded.
    static engine::Ref<DynamicBackgroundComponent> createWithSpriteFileName(std::string_view path);

    engine::Vec2 m_speed = DefaultSpeed; ///< In points a second.

private:
    void update(float seconds);

    engine::Vec2 m_period; ///< From one tile to the next, which overlaps it by a point.
};
