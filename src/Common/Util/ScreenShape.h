#pragma once

#include "Main/Global.h"
#include "engine/scene/Director.h"

/// How far the bottom bar of the home screen, and what points at it, moves up to suit the window. On a tall window it
/// moves down instead, by `tallDrop`.
inline float bottomBarShift(float tallDrop = 12)
{
    using namespace Global;
    constexpr float kTallWindowShape = 0.666f;
    if (static_cast<float>(g_deviceWidth) < kTallWindowShape * static_cast<float>(g_deviceHeight))
        return -tallDrop * g_sceneScale;
    const int wholePoints = g_curHeight / 80;
    return g_sceneX != 0 && g_sceneY != 0 ? static_cast<float>(wholePoints) : 0;
}

/// The part of a node's space that the window shows.
inline engine::Rect shownPart(const engine::Node& node)
{
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 topLeft = node.toLocal(director.frameToWorld({0, 0}));
    const engine::Size frame = director.frameSize();
    const engine::Vec2 bottomRight = node.toLocal(director.frameToWorld({frame.width, frame.height}));
    return {{topLeft.x, bottomRight.y}, engine::Size(bottomRight.x - topLeft.x, topLeft.y - bottomRight.y)};
}
