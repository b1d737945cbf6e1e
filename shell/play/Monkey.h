#pragma once

#include "shell/play/Sight.h"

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
    std::string pressBack();
    engine::Vec2 anyPlace();
    engine::Vec2 anyNode();
    engine::Vec2 anyButton();
    engine::Vec2 anyOf(std::vector<Sighting> sightings);

    std::mt19937 m_chance;
    bool m_hasPressedBack = false;
    engine::Weak<engine::Node> m_boxBeforeBackKey;
    engine::Weak<engine::Node> m_quitBox;
    /// The last box that the game named as asking whether to quit, so that it is answered only once.
    engine::Weak<engine::Node> m_namedQuitBox;
    int m_backKeysForQuitBox = 0;
};

} // namespace play
