#pragma once

#include "Common/UI/PopupLayer.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

/// Celebrates a new VIP level. Any tap closes it.
class VIPUpdateLayer : public PopupLayer {
public:
    static engine::Ref<VIPUpdateLayer> createVIPUpdateLayer();

    void setVIPLevel(int level);

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void sparkle(bool on);

    engine::Ref<engine::Sprite> m_firstDigit, m_secondDigit;
    engine::Ref<engine::ParticleSystem> m_particle;
};
