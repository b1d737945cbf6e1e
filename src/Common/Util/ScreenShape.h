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

/// The part of a node's space that the window shows. That is the world, which the window shows whole: a window taller
/// than the world's tallest shape shows only the backdrop in the bars above and below it, where nothing of a scene is
/// drawn.
inline engine::Rect shownPart(const engine::Node& node)
{
    const engine::Size world = engine::Director::instance().winSize();
    const engine::Vec2 topLeft = node.toLocal({0, world.height});
    const engine::Vec2 bottomRight = node.toLocal({world.width, 0});
    return {{topLeft.x, bottomRight.y}, engine::Size(bottomRight.x - topLeft.x, topLeft.y - bottomRight.y)};
}
