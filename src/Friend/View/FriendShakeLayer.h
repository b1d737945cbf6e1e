#pragma once

#include "engine/scene/Layer.h"

namespace engine {
struct Acceleration;
}
class CommonLoadingItemLayer;

/// The shake page: two strong shakes of the phone, or a touch held on the picture for 1.5 s, look for players who
/// shook at about the same time. The accelerometer is heard only while the page is on stage.
class FriendShakeLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "social_shake.ccbi";

    /// The search has been answered with so many players.
    void shakeMatchResult(int count);
    void setIsResultShow(bool shown) { m_resultShown = shown; }
    bool isSearching() const { return m_searching; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void didAccelerate(const engine::Acceleration& sample);
    void onShakeImgTouch();
    void updateTouchShake(float dt);
    void _doShakeAction();
    void onSearchTimeOut();

    bool m_searching = false;
    bool m_resultShown = false;
    bool m_touchShakePending = false;
    float m_touchShakeTime = 0;
    int m_strongSamples = 0;
    std::int64_t m_lastSampleTime = 0;
    double m_lastSum = 0;
    engine::Ref<CommonLoadingItemLayer> m_loading;
};
