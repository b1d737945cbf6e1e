#pragma once

#include "standin/Feature.h"
#include "standin/game/Game.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

/// The stand-in's game over the sample package, with every feature's handlers and the world's seeded accounts, saved
/// in a data folder that goes with the test. PACKAGE_DIRECTORY names the built package.
class StandinFixture : public testing::Test {
protected:
    /// `isConnected` tells whether an account has a session; without it none has.
    explicit StandinFixture(standin::Game::Presence isConnected = {})
        : game({.dataDirectory = data.path(), .contentDirectory = PACKAGE_DIRECTORY}, standin::Feature::routesOfAll(),
               journal, std::move(isConnected))
    {}

    TemporaryDirectory data;
    standin::Journal journal;
    standin::Game game;
};
