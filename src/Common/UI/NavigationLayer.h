#pragma once

#include "engine/scene/Layer.h"

/// A menu of short cuts to the main screens. Any tap closes it, and is not swallowed.
class NavigationLayer : public engine::Layer {
public:
    NavigationLayer();
    static engine::Ref<NavigationLayer> create();

    void bind(engine::Binder& layout) override;
    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch& touch) override;

private:
    engine::Ref<engine::Node> m_clickArea;
};
