#pragma once

#include "engine/scene/Layer.h"
#include "engine/text/Label.h"

/// Base of a screen with a back and a navigation button. The device's keys act as these two, unless a tutorial runs or
/// a window is open.
class GameScreen : public engine::Layer {
public:
    GameScreen() { setKeypadEnabled(true); }

    /// False while a tutorial runs or a window is open.
    static bool takesKeys();

    void onBackKey() final;
    void onMenuKey() final;

protected:
    /// Binds the two buttons by their usual selectors, "onBackHomeClick" and "onNavigationClick".
    void bindTitleBar(engine::Binder& layout);

    virtual void goBack() = 0;
    /// This one shows the navigation bar.
    virtual void navigate();
};
