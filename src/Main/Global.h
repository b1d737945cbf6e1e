#pragma once

#include <cstdint>
#include <ctime>

/// Values that screens all over the game read. The sizes are written once, by `GameStartup::adaptedResolution`.
namespace Global {

/// The window, in points.
inline int g_deviceWidth = 0;
inline int g_deviceHeight = 0;
/// The size that layouts are made for: 768 x 1024.
inline int g_curWidth = 0;
inline int g_curHeight = 0;
inline float g_scale = 1;
/// 1, unless the window is smaller than half a scene.
inline float g_sceneScale = 1;
/// Where the scene lies in the design resolution. On a tall window x is negative: the scene's sides are cut off.
inline int g_sceneX = 0;
inline int g_sceneY = 0;
/// The design resolution: what the window shows.
inline int g_DRWidth = 0;
inline int g_DRHeight = 0;

/// Both clocks at the moment of the login, in seconds since the epoch.
inline std::time_t g_serverLoginTime = 0;
inline std::time_t g_clientLoginTime = 0;

/// A tutorial script is running.
inline bool g_isCinematicRunning = false;

/// What the server's clock shows now.
std::time_t serverTime();

} // namespace Global
