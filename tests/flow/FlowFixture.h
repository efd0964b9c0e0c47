#pragma once
// The game loaded headless for the flow tests, one engine per test, with helpers to make a game
// and put it on any wave.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameGlobal.h"
#include "game/screens/GameContext.h"
#include "support/GameHarness.h"

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness.start()) GTEST_SKIP() << "no generated data archive";
        harness.setDrawing(false);
    }

    // A game made as the main menu makes one, not started: its wave script waits.
    std::unique_ptr<GameContext> makeGame()
    {
        auto game = std::make_unique<GameContext>();
        harness.root()->pGameContext = game.get();
        return game;
    }
    static void putOnWave(GameContext& game, i32 wave)
    {
        game.wave = wave;
        game.stage = (wave - 1) % 10;
        game.system = (wave - 1) / 10;
    }

    GameHarness harness;
};
