#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

#include <limits>

/// Base of modal windows. While one is on stage and visible, touches reach only what lies inside it: its buttons,
/// lists and layers, also those added later, work at their ordinary priorities. The window that entered last wins.
///
///     void RewardWindow::onLoaded()
///     {
///         closeOnBackKey();
///         closeOnTouchOutside(m_panel);
///     }
///     readLayout<RewardWindow>("window_reward.ccbi")->open();
///
/// It is just as modal as the child of any other node. A layout may name the class itself, and bind "onClose".
class PopupLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = std::numeric_limits<int>::min() + 1;

    PopupLayer();

    /// Whether some window is showing. A screen that acts on the back key asks this first.
    static bool isAnyOpen() { return topmost() != nullptr; }
    /// Whether no other window covers this one. Only then should it act on a key.
    bool isTopmost() const { return topmost() == this; }

    /// Puts the window on the director's popup stack.
    void open(bool dim = true);
    /// Lets it fall from above the screen to its place, where it bounces once.
    void dropIn();
    /// Takes it off the stage, wherever it is. An override calls its base last, after which the window may be gone.
    virtual void close();
    /// close() has removed the window. A change of scene does not count.
    engine::Signal<> closed;

    void closeOnBackKey() { setKeypadEnabled(true); }
    /// A tap beside `panel` closes the window, unless it is on one of its controls. Without a panel, any such tap does.
    void closeOnTouchOutside(engine::Node* panel = nullptr);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    bool sharesTouchWith(const engine::TouchHandler& later) const override;
    void onBackKey() override;

private:
    static PopupLayer* topmost();
    bool isOutside(engine::Vec2 world) const;

    bool m_closesOnTouchOutside = false;
    engine::Weak<engine::Node> m_panel;
};

/// Opens the window that `create` makes and notes it in `known`, unless the one noted there is still open. Gives the
/// new window, else null.
template <class Window>
Window* openOnce(engine::Weak<Window>& known, engine::Ref<Window> (*create)(), bool dim = true)
{
    const engine::Ref<Window> window = known && known->parent() ? nullptr : create();
    if (window) {
        known = window;
        window->open(dim);
    }
    return window;
}

/// A layer that fades in a dark backdrop behind its content whenever it enters. It takes no touches.
class PopLayer : public engine::Layer {
public:
    void onEnter() override;

private:
    void darken();

    engine::Ref<engine::ColorLayer> m_backdrop;
};
