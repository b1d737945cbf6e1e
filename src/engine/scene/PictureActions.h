#pragma once

#include "engine/action/Action.h"
#include "engine/render/SpriteFrame.h"

#include <vector>

/// The actions that change what a node shows, rather than where it is.
namespace engine::act {

/// Shows the frames on a Sprite, one after another; the last one stays. Its reverse plays them backwards.
Ref<Action> animate(std::vector<SpriteFrame> frames, float secondsPerFrame);

struct Ripple {
    Vec2 center; ///< In world space.
    float radius = 0;
    int waves = 1;       ///< How many pass a point during the action.
    float amplitude = 0; ///< Towards the eye, so the ripple shows only under the perspective projection.
    int columns = 32;
    int rows = 32;

    bool operator==(const Ripple&) const = default;
};

/// Sends circular waves through the picture of a node and its children, for as long as the action runs.
Ref<Action> ripple(float seconds, const Ripple& ripple);

/// Has the driver make the picture for the first ripple, of `pixels` (the window's size), now rather than as the first
/// screen with a ripple opens. For the director, as GL starts; only the first call since the start or
/// forgetRipples() does anything.
void prepareRipples(Size pixels);
/// Lets go of what the ripples made so far hand on, so that the next GL to start prepares a picture again. For the
/// director, as it shuts down.
void forgetRipples();

} // namespace engine::act
