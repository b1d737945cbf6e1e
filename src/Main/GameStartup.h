#pragma once

/// From a director with a surface to a wired client that shows its splash.
class GameStartup {
public:
    static void startup();
    /// Sets the search paths, and fits the 768 x 1024 scene into the window: see Global.h.
    static void adaptedResolution();
    /// Limits the texture cache on the one device model that is short of memory.
    static void setPurgeSize();
};
