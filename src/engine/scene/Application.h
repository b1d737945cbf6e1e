#pragma once

namespace engine {

/// What a game does at the turns of its life. The platform's entry points make one and call it on the engine's thread.
class Application {
public:
    virtual ~Application() = default;

    /// The director has its first surface. Returning false closes the program.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

} // namespace engine
