/*
 * Draws from one Mersenne Twister, seeded by the random device on first use; seedRandom restarts
 * it, so that equal seeds repeat the same draws.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& generator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

} // namespace

void seedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

int randomInt(int low, int high)
{
    // The distribution requires low <= high; an empty or reversed range returns early and leaves
    // the generator where it was.
    return high <= low ? low : std::uniform_int_distribution(low, high)(generator());
}

float randomFloat(float low, float high)
{
    return low + (high - low) * std::uniform_real_distribution<float>()(generator());
}

} // namespace engine
