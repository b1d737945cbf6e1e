#pragma once

#include "Main/Global.h"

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
