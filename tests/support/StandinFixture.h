#pragma once

#include "standin/Feature.h"
#include "standin/game/Game.h"
#include "support/StandinReply.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

/// The stand-in's game over the sample package, with every feature's handlers and the world's seeded accounts, saved
/// in a data folder that goes with the test. PACKAGE_DIRECTORY names the built package.
class StandinFixture : public testing::Test {
protected:
    /// `isConnected` tells whether an account has a session; without it none has. `seed` seeds every draw and fight.
    explicit StandinFixture(standin::Game::Presence isConnected = {}, std::uint32_t seed = 1)
        : game({.dataDirectory = data.path(), .contentDirectory = PACKAGE_DIRECTORY, .seed = seed},
               standin::Feature::routesOfAll(), journal, std::move(isConnected))
    {}

    TemporaryDirectory data;
    standin::Journal journal;
    standin::Game game;
};

/// The same game, for tests that speak as one account of the world, Ada's.
class StandinPlayerFixture : public StandinFixture {
protected:
    /// Ada's request, and the first reply to it.
    template <class Request>
    standin::ReceivedRequest ask(const Request& request)
    {
        return firstReply(game, kPlayer, request);
    }

    static constexpr const char* kPlayer = "ada";
};
