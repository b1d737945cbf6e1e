#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <random>
#include <string>

namespace play {

/// Plays at random, mostly on buttons, and declines to quit. The same seed on the same screens gives the same steps.
class Monkey {
public:
    static constexpr int kDefaultSteps = 300;

    explicit Monkey(std::uint32_t seed) : m_chance(seed) {}

    /// A line of a play script, chosen with an eye on the stage.
    std::string nextStep();

private:
    std::size_t below(std::size_t limit) { return m_chance() % limit; }
    engine::Vec2 anyPlace();
    engine::Vec2 anyButton();

    std::mt19937 m_chance;
    std::optional<std::ptrdiff_t> m_boxesBeforeBackKey;
};

} // namespace play
