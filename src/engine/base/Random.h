#pragma once

#include <cstdint>

/// Chance for looks and sounds, on the engine's thread. It can be seeded, so it is no source of secrets.
namespace engine {

void seedRandom(std::uint32_t seed);
/// From `low` to `high`, both included; `low` when `high` is below it.
int randomInt(int low, int high);
/// From `low` up to `high`.
float randomFloat(float low = 0, float high = 1);

} // namespace engine
