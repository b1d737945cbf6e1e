#pragma once

#include "engine/scene/RenderTexture.h"

/// A node that can give a picture of its present look.
class RenderCapture {
public:
    virtual engine::Ref<engine::RenderTexture> getRenderCapture() = 0;

protected:
    ~RenderCapture() = default;
};

/// Flips from one window to another: a picture of the first folds to nothing, and one of the second unfolds.
/// The flip lasts only as long as this object is held.
class CCSwapWindow : public engine::Object {
public:
    /// Both windows must implement RenderCapture. Without `onComplete`, the second picture stays in place of its
    /// window until end().
    CCSwapWindow(engine::Node* first, engine::Node* second, float seconds, std::function<void()> onComplete);
    ~CCSwapWindow() override { end(); }

    void startSwap();
    /// Stops at once, and takes the picture away.
    void end();

private:
    bool showSnapshot(engine::Node* window);
    void unfoldSecond();
    void complete();

    engine::Weak<engine::Node> m_first;
    engine::Weak<engine::Node> m_second;
    float m_halfTime;
    std::function<void()> m_onComplete;
    engine::Ref<engine::Node> m_snapshot;
};
