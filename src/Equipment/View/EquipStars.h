#pragma once

#include "engine/scene/Node.h"

/// The stars of a piece of equipment in its windows: `count` of them rightwards from the place of `box`, `spacing`
/// points apart at the normal scale. They are children of a node of their own, which `stars` keeps, made under `base`
/// the first time; each call replaces the stars before.
void showEquipStars(engine::Ref<engine::Node>& stars, engine::Node& base, const engine::Node& box, int count,
                    float spacing);
