#pragma once

#include "Common/UI/ShaderSprites.h"
#include "engine/base/Signal.h"

/// A death: a copy of a picture lies over it, burns away in smoke, and removes itself.
class Burn : public DissolveSprite {
public:
    /// The noise that says which pixels burn first.
    static constexpr const char* kCloud = "allinternal/fight/dissolveCloud2.png";

    struct Timing {
        float delay;
        float seconds;
        float plumeSeconds, wispSeconds; ///< How long the two kinds of smoke last.
        float wispChance;                ///< In each frame.
    };
    static constexpr Timing kCard{0.65f, 0.5f, 2, 0.8f, 0.7f};
    static constexpr Timing kHero{0.5f, 0.6f, 1, 0.3f, 0.8f};

    /// Adds the copy beside the picture, and starts it.
    static engine::Ref<Burn> over(engine::Sprite& picture, const Timing& timing);

    engine::Signal<> ignited;
    engine::Signal<> burnedOut;

private:
    void burnStep(float progress, const Timing& timing);
    void addSmoke(std::uint8_t opacity, float scale, engine::Vec2 drift, float seconds);

    float m_drift = 1;
};
