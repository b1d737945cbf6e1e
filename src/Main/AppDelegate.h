#pragma once

#include "engine/scene/Application.h"

/// Starts the game, and holds it still while it is in the background.
class AppDelegate : public engine::Application {
public:
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
